/*
 * Turns linear progress into eased progress with one closed formula per curve. EvaluateEase
 * settles both ends itself, computes the polynomial families through the power helpers and passes
 * the rest to EvaluateOvershooting or EvaluateSmooth, whose formulas therefore only see t strictly
 * between 0 and 1. Nothing is stored between calls. A new curve needs its enum value, its name at
 * the same position in ToString and a case in the switches, or it runs linearly.
 */
#include "engine/tweens/Ease.h"

#include <cmath>
#include <cstddef>
#include <iterator>

#include "engine/math/Mathf.h"

namespace Engine::Tweens
{

namespace
{

constexpr float HalfPi = Mathf::PI / 2.0f;
// Sets how far Back pulls past its ends: with this value InBack dips to about -0.1 near t = 0.42.
constexpr float BackOvershoot = 1.70158f;
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
// Radians per unit of 10t: a full wave takes 3 units, so 0.3 of the progress. The in-out variant
// takes 4.5 units of 20t, which is 0.225.
constexpr float ElasticPeriod = 2.0f * Mathf::PI / 3.0f;
constexpr float ElasticInOutPeriod = 2.0f * Mathf::PI / 4.5f;

// t^n for the polynomial families.
float Power(float t, int n)
{
    // Starts at t and multiplies n - 1 times, so n must be at least 1: Power(2, 3) is 2 * 2 * 2 =
    // 8.
    float result = t;
    for (int i = 1; i < n; ++i)
    {
        result *= t;
    }
    return result;
}

float InPower(float t, int n)
{
    return Power(t, n);
}

// The in-curve turned by half a turn, fast first and slow at the end: t = 0.5 with n = 3 gives 1 -
// 0.125 = 0.875.
float OutPower(float t, int n)
{
    return 1.0f - Power(1.0f - t, n);
}

float InOutPower(float t, int n)
{
    if (t < 0.5f)
    {
        // The factor 2^(n-1) makes this half reach 0.5 at t = 0.5, where the other half takes
        // over. With n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625.
        return Power(2.0f, n - 1) * Power(t, n);
    }
    return 1.0f - Power(2.0f - 2.0f * t, n) / 2.0f;
}

float OutBounce(float t)
{
    constexpr float strength = 7.5625f;
    constexpr float span = 2.75f;
    if (t < 1.0f / span)
    {
        return strength * t * t;
    }
    if (t < 2.0f / span)
    {
        // Moves t to the arc's lowest point. At t = 1 / 2.75 the shifted value is -0.5 / 2.75,
        // giving 0.25 + 0.75 = 1, which joins the arc before.
        t -= 1.5f / span;
        return strength * t * t + 0.75f;
    }
    if (t < 2.5f / span)
    {
        t -= 2.25f / span;
        return strength * t * t + 0.9375f;
    }
    t -= 2.625f / span;
    return strength * t * t + 0.984375f;
}

// Relies on t lying between 0 and 1, which also keeps the square roots of the Circ curves real. A
// value without a case, such as Count, falls through to linear progress.
float EvaluateSmooth(EEase ease, float t)
{
    switch (ease)
    {
        case EEase::InSine:
            return 1.0f - std::cos(t * HalfPi);
        case EEase::OutSine:
            return std::sin(t * HalfPi);
        case EEase::InOutSine:
            return (1.0f - std::cos(Mathf::PI * t)) / 2.0f;
        case EEase::InExpo:
            // Tends to 2^-10, about 0.001, rather than 0 as t nears 0; the pinned end in
            // EvaluateEase covers that remainder.
            return std::exp2(10.0f * t - 10.0f);
        case EEase::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case EEase::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
        case EEase::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case EEase::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case EEase::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Power(2.0f - 2.0f * t, 2)) + 1.0f) / 2.0f;
        default:
            return t;
    }
}

float EvaluateOvershooting(EEase ease, float t)
{
    switch (ease)
    {
        case EEase::InBack:
            return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t;
        case EEase::OutBack:
        {
            const float u = t - 1.0f;
            return 1.0f + (BackOvershoot + 1.0f) * u * u * u + BackOvershoot * u * u;
        }
        case EEase::InOutBack:
        {
            constexpr float c = BackInOutOvershoot;
            if (t < 0.5f)
            {
                return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f;
            }
            // Runs from -1 to 0 over the second half. At u = -1 the result is (-(c + 1) + c + 2) /
            // 2 = 0.5, where the first half ends.
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
        }
        case EEase::InElastic:
            // The 10.75 sets the phase so that the sine is -1 at t = 1, which makes the curve
            // arrive at 1.
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticPeriod);
        case EEase::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * ElasticPeriod) + 1.0f;
        case EEase::InOutElastic:
        {
            // At t = 0.5 the angle is -1.125 * 2π / 4.5 = -π / 2, so the wave is -1 and both
            // halves give 0.5.
            const float wave = std::sin((20.0f * t - 11.125f) * ElasticInOutPeriod);
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * wave) / 2.0f
                            : (std::exp2(10.0f - 20.0f * t) * wave) / 2.0f + 1.0f;
        }
        case EEase::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case EEase::OutBounce:
            return OutBounce(t);
        case EEase::InOutBounce:
            // Each half squeezes a full bounce into half the range: t = 0.25 gives (1 -
            // OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        default:
            return t;
    }
}

}  // namespace

float EvaluateEase(EEase ease, float t)
{
    // The ends are pinned so that every curve lands exactly on its start and end values, whatever
    // the rounding of its formula.
    if (!(t > 0.0f))
    {
        return 0.0f;
    }
    if (t >= 1.0f)
    {
        return 1.0f;
    }
    switch (ease)
    {
        case EEase::Linear:
            return t;
        case EEase::InQuad:
            return InPower(t, 2);
        case EEase::OutQuad:
            return OutPower(t, 2);
        case EEase::InOutQuad:
            return InOutPower(t, 2);
        case EEase::InCubic:
            return InPower(t, 3);
        case EEase::OutCubic:
            return OutPower(t, 3);
        case EEase::InOutCubic:
            return InOutPower(t, 3);
        case EEase::InQuart:
            return InPower(t, 4);
        case EEase::OutQuart:
            return OutPower(t, 4);
        case EEase::InOutQuart:
            return InOutPower(t, 4);
        case EEase::InQuint:
            return InPower(t, 5);
        case EEase::OutQuint:
            return OutPower(t, 5);
        case EEase::InOutQuint:
            return InOutPower(t, 5);
        case EEase::InBack:
        case EEase::OutBack:
        case EEase::InOutBack:
        case EEase::InElastic:
        case EEase::OutElastic:
        case EEase::InOutElastic:
        case EEase::InBounce:
        case EEase::OutBounce:
        case EEase::InOutBounce:
            return EvaluateOvershooting(ease, t);
        default:
            return EvaluateSmooth(ease, t);
    }
}

const char* ToString(EEase ease)
{
    static constexpr const char* names[] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce",
    };
    // Catches a missing or extra name but not a swapped one: the order has to follow EEase by
    // hand.
    static_assert(std::size(names) == static_cast<std::size_t>(EEase::Count));
    const auto index = static_cast<std::size_t>(ease);
    // Count and anything above it read as "Unknown". The text has static storage, so callers may
    // keep the pointer and must not free it.
    return index < std::size(names) ? names[index] : "Unknown";
}

}  // namespace Engine::Tweens
