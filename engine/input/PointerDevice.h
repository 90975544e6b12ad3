#pragma once

#include <vector>

#include "engine/loop/Loop.h"
#include "engine/math/Vector2.h"

namespace Engine
{

// The primary pointer (the main mouse button or the first touch) as the game reads it during a
// frame. Owned by the Runtime (Runtime::GetPointer). Whatever produces input, the windowed front
// end or a test, feeds it with Press, Release and MoveTo at any time; what was fed becomes the
// frame's state at the next Input phase, in the order it was fed, and then stays fixed for the rest
// of that frame. Positions are in screen pixels from the bottom-left.
//
// A press and a release fed before the same frame are both reported in that frame: pressed and
// released this frame, and no longer held. Main thread only.
class PointerDevice
{
public:
    explicit PointerDevice(Loop& loop);
    PointerDevice(const PointerDevice&) = delete;
    PointerDevice& operator=(const PointerDevice&) = delete;

    // ---- Feeding ----
    void MoveTo(Vector2 screenPosition);
    // Moves to `screenPosition`, then presses.
    void Press(Vector2 screenPosition);
    void Press();
    void Release();

    // ---- Reading (this frame) ----
    Vector2 GetPosition() const { return _position; }
    bool IsPressed() const { return _pressed; }
    bool WasPressedThisFrame() const { return _pressedThisFrame; }
    bool WasReleasedThisFrame() const { return _releasedThisFrame; }

private:
    struct Event
    {
        enum class EKind
        {
            Move,
            Press,
            Release,
        };
        EKind Kind;
        Vector2 Position;
    };

    void ProcessInput();

    std::vector<Event> _pending;
    Vector2 _position;
    bool _pressed = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
    Loop::HandlerRegistration _input;
};

}  // namespace Engine
