#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/tweens/PathCurve.h"
#include "engine/tweens/Tween.h"
#include "engine/tweens/TweenCore.h"

// Tweens of a transform: position, rotation, scale and paths. Each is a tween of the current
// runtime like any other, with two settings made for it: its target is the transform (that is,
// its scene object, for KillTweensOf and CompleteTweensOf), and it is linked to the transform's
// object, so it is killed where it stands when the object is destroyed and never writes to an
// object that is gone. Start values are read when the tween starts, after its delay. Durations
// are in seconds; a negative one is an ArgumentOutOfRangeException.
namespace Engine::Tweens
{

// How a rotation tween turns towards its Euler angles (degrees):
//   Fast           to the given angles, each axis the shorter way round;
//   FastBeyond360  each axis by the plain difference, so 720 turns twice;
//   LocalAxisAdd   by the given angles, on top of the rotation at the start, about the object's
//                  own axes.
enum class ERotateMode : std::uint8_t
{
    Fast,
    FastBeyond360,
    LocalAxisAdd,
};

// World position, whole or one axis.
Tween DoMove(Transform& transform, const Vector3& position, float duration);
Tween DoMoveX(Transform& transform, float x, float duration);
Tween DoMoveY(Transform& transform, float y, float duration);
// Position relative to the parent, whole or one axis.
Tween DoLocalMove(Transform& transform, const Vector3& position, float duration);
Tween DoLocalMoveX(Transform& transform, float x, float duration);
Tween DoLocalMoveY(Transform& transform, float y, float duration);

// World rotation, or rotation relative to the parent, by Euler angles in degrees.
Tween DoRotate(Transform& transform, const Vector3& eulerDegrees, float duration,
               ERotateMode mode = ERotateMode::Fast);
Tween DoLocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                    ERotateMode mode = ERotateMode::Fast);

// Local scale, per axis or the same on every axis.
Tween DoScale(Transform& transform, const Vector3& scale, float duration);
Tween DoScale(Transform& transform, float scale, float duration);

// Moves along a path that starts at the position the tween starts from and runs through `points`
// in order, at constant speed (see PathCurve): in world space, or relative to the parent.
Tween DoPath(Transform& transform, std::vector<Vector3> points, float duration,
             EPathType type = EPathType::Linear, int resolution = 10);
Tween DoLocalPath(Transform& transform, std::vector<Vector3> points, float duration,
                  EPathType type = EPathType::Linear, int resolution = 10);

namespace Detail
{
// Registers a transform tween: targets and links it to the transform's object.
Tween RegisterTransformTween(Transform& transform, std::shared_ptr<TweenCore> core);
}  // namespace Detail

}  // namespace Engine::Tweens
