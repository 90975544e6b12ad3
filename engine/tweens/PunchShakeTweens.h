#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/tweens/Tween.h"

// Punches and shakes of a transform: the value swings away from where it was when the tween
// started and comes back to exactly that value at the end (also when completed early). Like the
// other transform tweens they target the transform and are linked to its object. Position and
// scale act on the local values; rotation on the local rotation, about the object's own axes, by
// degrees. The tween's ease shapes its time as usual.
namespace Engine::Tweens
{

// A punch swings out to `strength` and back through `vibrato` smaller swings (0 means a single
// swing out and back), each weaker than the last, ending where it began. `elasticity` (0..1) is how
// far the swings back go beyond the start: 1 as far as the swing out, 0 only back to the start.
Tween PunchPosition(Transform& transform, const Vector3& strength, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchScale(Transform& transform, const Vector3& strength, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
Tween PunchRotation(Transform& transform, const Vector3& strengthDegrees, float duration, int vibrato = 10,
                    float elasticity = 1.0f);

// A shake jumps between random offsets of up to `strength` per axis, about `vibrato` per second
// (at least one), each heading roughly opposite to the one before: `randomness` (0..180 degrees)
// is how far a heading may stray from the exact opposite. With `fadeOut` the offsets shrink to
// nothing over the duration. The offsets are drawn when the tween is created, from the random
// source of the current runtime's TweenManager.
Tween ShakePosition(Transform& transform, const Vector3& strength, float duration, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Transform& transform, const Vector3& strengthDegrees, float duration, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform& transform, const Vector3& strength, float duration, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);

namespace Detail
{

// The offsets a punch or shake passes through, in equal steps of time, from the zero offset to
// the zero offset.
std::vector<Vector3> PunchOffsets(const Vector3& strength, int vibrato, float elasticity);
std::vector<Vector3> ShakeOffsets(const Vector3& strength, float duration, int vibrato, float randomness,
                                  bool fadeOut, IRandom& random);
// The offset a fraction `t` (0..1) through `offsets`: eased between neighbours when `smooth`,
// straight otherwise.
Vector3 OffsetAt(const std::vector<Vector3>& offsets, float t, bool smooth);

}  // namespace Detail

}  // namespace Engine::Tweens
