#pragma once

#include "engine/scene/Component.h"

namespace Quorvane::UI
{

// An on-screen frame-rate counter for the developer tools: it writes the frames per second,
// measured in real time over each `UpdateInterval`, into the first text label of its object's
// hierarchy ("60 FPS"). In its disabled mode the label is hidden and nothing is counted.
class FrameRateCounter final : public Engine::Component
{
public:
    enum class EMode
    {
        Normal,
        Disabled,
    };

    static constexpr float DefaultUpdateInterval = 0.5f;

    // Normal shows the label and starts a new measurement; Disabled hides it.
    void SetMode(EMode mode);
    EMode GetMode() const { return _mode; }
    // The rate of the last finished measurement; 0 before the first.
    float GetFramesPerSecond() const { return _framesPerSecond; }

    void Awake() override;
    void Update() override;

    // Seconds of real time per measurement (authored); not positive counts as the default.
    float UpdateInterval = DefaultUpdateInterval;

private:
    void ShowLabel(bool visible) const;

    EMode _mode = EMode::Normal;
    float _framesPerSecond = 0.0f;
    float _elapsed = 0.0f;
    int _frames = 0;
};

}  // namespace Quorvane::UI
