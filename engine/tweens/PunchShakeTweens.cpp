/*
 * Swings a transform's local position, scale or rotation around its start value and brings it
 * back. A punch or shake first lays out a list of offsets that begins and ends at zero, then hands
 * it to an OffsetCore registered through RegisterTransformTween. On each render the core eases the
 * progress, looks up the offset between two neighbouring entries with OffsetAt and applies it to
 * the value taken in Startup, so offsets never pile up from one frame to the next.
 */
#include "engine/tweens/PunchShakeTweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/tweens/TransformTweens.h"
#include "engine/tweens/TweenCore.h"
#include "engine/tweens/TweenManager.h"

namespace Engine::Tweens
{

namespace Detail
{

// Lists swings that alternate between `strength` and its opposite while shrinking evenly. Vibrato
// 3 with elasticity 0.5 makes 4 swings at 1, -0.375, 0.5 and -0.125 times the strength, between
// two zeros. Elasticity 0 never crosses to the far side, and a vibrato of 0 or less leaves one
// full swing.
std::vector<Vector3> PunchOffsets(const Vector3& strength, int vibrato, float elasticity)
{
    const int swings = std::max(vibrato, 0) + 1;
    const float back = Mathf::Clamp01(elasticity);
    std::vector<Vector3> offsets{Vector3::Zero()};
    for (int i = 0; i < swings; ++i)
    {
        const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(swings);
        const float side = i % 2 == 0 ? 1.0f : -back;
        offsets.push_back(strength * (decay * side));
    }
    offsets.push_back(Vector3::Zero());
    return offsets;
}

// Vibrato counts shakes per second here: 10 over 0.5 s gives 5, faded to 1, 0.8, 0.6, 0.4 and 0.2.
// Without fadeOut all keep full strength and only the closing zero brings the value back. It takes
// 2 + 2 * shakes numbers from `random`, so changing the count or order of draws changes what later
// users of the same generator get.
std::vector<Vector3> ShakeOffsets(const Vector3& strength, float duration, int vibrato, float randomness,
                                  bool fadeOut, IRandom& random)
{
    // At least one shake, so a very short duration still moves the transform.
    const int shakes = std::max(1, Mathf::RoundToInt(static_cast<float>(vibrato) * duration));
    const float stray = Mathf::Clamp(randomness, 0.0f, 180.0f);
    // Two headings: one turns in the x-y plane, the other swings z.
    float planeHeading = random.Range(0.0f, 360.0f);
    float depthHeading = random.Range(0.0f, 360.0f);
    std::vector<Vector3> offsets{Vector3::Zero()};
    for (int i = 0; i < shakes; ++i)
    {
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes) : 1.0f;
        // x and y lie on a unit circle while z varies on its own between -1 and 1, so an offset
        // can be longer than `strength`, though no single axis exceeds its own.
        const Vector3 heading(std::cos(planeHeading * Mathf::Deg2Rad),
                              std::sin(planeHeading * Mathf::Deg2Rad),
                              std::cos(depthHeading * Mathf::Deg2Rad));
        // Scaling per axis keeps an axis with zero strength still.
        offsets.push_back(Vector3::Scale(strength, heading) * fade);
        // Half a turn sends the next shake to the opposite side, and `stray` bends it: 0 goes
        // straight back and forth, 90 turns by 90 to 270 degrees, 180 allows any direction.
        planeHeading += 180.0f + random.Range(-stray, stray);
        depthHeading += 180.0f + random.Range(-stray, stray);
    }
    offsets.push_back(Vector3::Zero());
    return offsets;
}

// Walks the list in equal shares of t, whatever the distance between entries. `offsets` must not
// be empty, since size() - 1 would wrap around. With 6 entries, t = 0.5 gives 2.5, halfway between
// entries 2 and 3.
Vector3 OffsetAt(const std::vector<Vector3>& offsets, float t, bool smooth)
{
    const std::size_t steps = offsets.size() - 1;
    if (steps == 0 || !(t > 0.0f) || t >= 1.0f)
    {
        return Vector3::Zero();
    }
    const float scaled = t * static_cast<float>(steps);
    // The cap keeps step + 1 a valid index even if `scaled` were to reach `steps`.
    const auto step = std::min(static_cast<std::size_t>(scaled), steps - 1);
    float along = scaled - static_cast<float>(step);
    if (smooth)
    {
        // Half a cosine wave slows the motion to a stop at each entry, so swings turn softly: 0.25
        // along becomes about 0.146.
        along = (1.0f - std::cos(along * Mathf::PI)) / 2.0f;
    }
    return offsets[step] + (offsets[step + 1] - offsets[step]) * along;
}

namespace
{

enum class EOffsetProperty : std::uint8_t
{
    LocalPosition,
    LocalScale,
    LocalRotation,
};

// Swings a local property of a transform through offsets from its value at start-up.
class OffsetCore final : public TweenCore
{
public:
    OffsetCore(Transform& transform, EOffsetProperty property, std::vector<Vector3> offsets, bool smooth,
               float duration)
        : TweenCore(duration, DefaultEase)
        , _transform(transform)
        , _property(property)
        , _offsets(std::move(offsets))
        , _smooth(smooth)
    {
    }

protected:
    // Render builds on these values, so they must be taken before it first writes; taken later,
    // they would include a swing.
    void Startup() override
    {
        _startVector = _property == EOffsetProperty::LocalPosition ? _transform.GetLocalPosition()
                                                                   : _transform.GetLocalScale();
        _startRotation = _transform.GetLocalRotation();
    }

    // The cycle is ignored, so every loop replays the same offsets around the same start value.
    void Render(std::int64_t /*cycle*/, float fraction) override
    {
        // The ease covers the whole list, not single swings. Under the default out-quad, half the
        // time is already 0.75 of the way through, so early swings run faster than late ones.
        // Eased values outside 0 to 1, as Back can give, count as at rest.
        const float eased = EvaluateEase(GetEase(), fraction);
        // The end is written as the start value itself, not as start + 0, so it lands exactly.
        const bool atRest = !(eased > 0.0f) || eased >= 1.0f;
        const Vector3 offset = atRest ? Vector3::Zero() : OffsetAt(_offsets, eased, _smooth);
        switch (_property)
        {
            case EOffsetProperty::LocalPosition:
                _transform.SetLocalPosition(atRest ? _startVector : _startVector + offset);
                break;
            case EOffsetProperty::LocalScale:
                _transform.SetLocalScale(atRest ? _startVector : _startVector + offset);
                break;
            case EOffsetProperty::LocalRotation:
                // Quaternion products depend on their order: the swing stays on the right of the
                // start rotation, and swapping the two would turn the transform differently.
                _transform.SetLocalRotation(atRest ? _startRotation
                                                   : _startRotation * Quaternion::Euler(offset));
                break;
        }
    }

private:
    // Not owned: the transform has to exist whenever Startup or Render runs.
    Transform& _transform;
    EOffsetProperty _property;
    std::vector<Vector3> _offsets;
    bool _smooth;
    // Filled by Startup. Render uses the vector for position and scale, and the quaternion for
    // rotation.
    Vector3 _startVector;
    Quaternion _startRotation;
};

// Passes `smooth` as true, so the value eases in and out of each swing.
Tween Punch(Transform& transform, EOffsetProperty property, const Vector3& strength, float duration,
            int vibrato, float elasticity)
{
    return RegisterTransformTween(
        transform, std::make_shared<OffsetCore>(transform, property,
                                                PunchOffsets(strength, vibrato, elasticity), true, duration));
}

Tween Shake(Transform& transform, EOffsetProperty property, const Vector3& strength, float duration,
            int vibrato, float randomness, bool fadeOut)
{
    // The random offsets are drawn when the tween is created, not when it starts, from the current
    // manager's generator.
    auto offsets =
        ShakeOffsets(strength, duration, vibrato, randomness, fadeOut, TweenManager::Current().GetRandom());
    // `smooth` is false: the value runs in straight lines between shakes and turns abruptly, which
    // gives the jitter.
    return RegisterTransformTween(
        transform, std::make_shared<OffsetCore>(transform, property, std::move(offsets), false, duration));
}

}  // namespace

}  // namespace Detail

Tween PunchPosition(Transform& transform, const Vector3& strength, float duration, int vibrato,
                    float elasticity)
{
    return Detail::Punch(transform, Detail::EOffsetProperty::LocalPosition, strength, duration, vibrato,
                         elasticity);
}

// The strength is added to the scale, not multiplied: 0.2 on a scale of 2 peaks at 2.2.
Tween PunchScale(Transform& transform, const Vector3& strength, float duration, int vibrato, float elasticity)
{
    return Detail::Punch(transform, Detail::EOffsetProperty::LocalScale, strength, duration, vibrato,
                         elasticity);
}

// Each component is an angle about one axis, so (0, 0, 30) first swings 30 degrees about z.
Tween PunchRotation(Transform& transform, const Vector3& strengthDegrees, float duration, int vibrato,
                    float elasticity)
{
    return Detail::Punch(transform, Detail::EOffsetProperty::LocalRotation, strengthDegrees, duration,
                         vibrato, elasticity);
}

// A strength with z at 0 keeps the shake in the local x-y plane.
Tween ShakePosition(Transform& transform, const Vector3& strength, float duration, int vibrato,
                    float randomness, bool fadeOut)
{
    return Detail::Shake(transform, Detail::EOffsetProperty::LocalPosition, strength, duration, vibrato,
                         randomness, fadeOut);
}

Tween ShakeRotation(Transform& transform, const Vector3& strengthDegrees, float duration, int vibrato,
                    float randomness, bool fadeOut)
{
    return Detail::Shake(transform, Detail::EOffsetProperty::LocalRotation, strengthDegrees, duration,
                         vibrato, randomness, fadeOut);
}

// Offsets go both ways, so a strength above the start scale can push an axis below zero.
Tween ShakeScale(Transform& transform, const Vector3& strength, float duration, int vibrato, float randomness,
                 bool fadeOut)
{
    return Detail::Shake(transform, Detail::EOffsetProperty::LocalScale, strength, duration, vibrato,
                         randomness, fadeOut);
}

}  // namespace Engine::Tweens
