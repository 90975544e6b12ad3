/*
 * Queues pointer events as they are fed and replays them in order in the Input phase, where they
 * become the position, the held state and the two per-frame flags that readers see.
 */
#include "engine/input/PointerDevice.h"

#include <utility>

namespace Engine
{

PointerDevice::PointerDevice(Loop& loop)
{
    // The handler captures this, so the device has to stay at its address while registered.
    _input = loop.AddHandler(
        EPhase::Input, [this] { ProcessInput(); }, "PointerDevice");
}

void PointerDevice::MoveTo(Vector2 screenPosition)
{
    _pending.push_back({Event::EKind::Move, screenPosition});
}

void PointerDevice::Press(Vector2 screenPosition)
{
    MoveTo(screenPosition);
    Press();
}

void PointerDevice::Press()
{
    _pending.push_back({Event::EKind::Press, {}});
}

void PointerDevice::Release()
{
    _pending.push_back({Event::EKind::Release, {}});
}

void PointerDevice::ProcessInput()
{
    _pressedThisFrame = false;
    _releasedThisFrame = false;
    for (const Event& event : std::exchange(_pending, {}))
    {
        switch (event.Kind)
        {
            case Event::EKind::Move:
                _position = event.Position;
                break;
            case Event::EKind::Press:
                // A press while held (a lost release) changes nothing.
                _pressedThisFrame = _pressedThisFrame || !_pressed;
                _pressed = true;
                break;
            case Event::EKind::Release:
                // Read before _pressed is cleared, so a release without a press reports nothing. A
                // held pointer fed Release then Press sets both flags and ends held.
                _releasedThisFrame = _releasedThisFrame || _pressed;
                _pressed = false;
                break;
        }
    }
}

}  // namespace Engine
