#pragma once

#include <cstdint>

namespace Engine::Tweens
{

// The easing curves a tween can run on. Each maps the linear progress of one loop, t in [0, 1],
// to the eased progress: every curve gives exactly 0 at t = 0 and exactly 1 at t = 1; Back and
// Elastic overshoot in between.
enum class EEase : std::uint8_t
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count,
};

// The game's default ease: every tween that is not given one runs on out-quad, 1 - (1 - t)^2
// (a 0.5 s fade is three quarters done at 0.25 s). Sequences are the exception: their own
// playhead runs linearly unless they are given an ease, and their children keep their own.
inline constexpr EEase DefaultEase = EEase::OutQuad;

// The eased progress at `t`; t is clamped to [0, 1] (NaN reads as 0).
float EvaluateEase(EEase ease, float t);

const char* ToString(EEase ease);

}  // namespace Engine::Tweens
