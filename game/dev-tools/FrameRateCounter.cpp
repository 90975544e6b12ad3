/*
 * Counts frames and real time in Update until the interval is full, then writes the rate to the
 * label and starts over.
 */
#include "game/dev-tools/FrameRateCounter.h"

#include <cmath>
#include <string>

#include "engine/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace Quorvane::UI
{

void FrameRateCounter::SetMode(EMode mode)
{
    _mode = mode;
    // Dropping the partial measurement keeps time and frames from before the switch out of the
    // next rate.
    _elapsed = 0.0f;
    _frames = 0;
    ShowLabel(mode == EMode::Normal);
}

void FrameRateCounter::Awake()
{
    ShowLabel(_mode == EMode::Normal);
}

void FrameRateCounter::Update()
{
    if (_mode != EMode::Normal)
    {
        return;
    }
    _elapsed += Engine::Runtime::Current().GetLoop().Time().UnscaledDeltaTime;
    ++_frames;
    const float interval = UpdateInterval > 0.0f ? UpdateInterval : DefaultUpdateInterval;
    if (_elapsed < interval)
    {
        return;
    }
    // Divides by the time really elapsed, which may overshoot the interval: 31 frames in 0.52 s
    // give 59.6, shown as "60 FPS".
    _framesPerSecond = static_cast<float>(_frames) / _elapsed;
    _elapsed = 0.0f;
    _frames = 0;
    if (auto* label = GetSceneObject().GetComponentInChildren<Engine::UI::TextLabel>(true))
    {
        label->SetText(std::to_string(std::lround(_framesPerSecond)) + " FPS");
    }
}

void FrameRateCounter::ShowLabel(bool visible) const
{
    if (auto* label = GetSceneObject().GetComponentInChildren<Engine::UI::TextLabel>(true))
    {
        label->SetEnabled(visible);
    }
}

}  // namespace Quorvane::UI
