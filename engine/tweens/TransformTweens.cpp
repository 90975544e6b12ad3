/*
 * Builds tweens that move, turn and scale a transform, and registers each with the current
 * TweenManager, targeted at the transform and linked to its object. Position and scale tweens are
 * a getter and a setter handed to a generic value tween. Rotations and paths have cores of their
 * own, which read the starting pose in Startup and compute each later pose from it in Render, so
 * Startup has to come first. World and local variants differ only in which accessors of the
 * transform they use.
 */
#include "engine/tweens/TransformTweens.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/tweens/TweenManager.h"
#include "engine/tweens/ValueTween.h"

namespace Engine::Tweens
{

namespace Detail
{

Tween RegisterTransformTween(Transform& transform, std::shared_ptr<TweenCore> core)
{
    // Passed on as it is here and moved only on the next line, since the manager and the returned
    // handle share the core.
    TweenManager::Current().Register(core);
    Tween tween(std::move(core));
    tween.SetTarget(transform).SetLink(transform.GetSceneObject());
    return tween;
}

namespace
{

// The transform is read and written only while the tween's link to its object holds, so the
// plain pointer never outlives the object.
template <class T, class Getter, class Setter>
Tween TransformValueTween(Transform& transform, Getter getter, Setter setter, T endValue, float duration)
{
    // The empty optional gives no start value, which leaves it to be read through the getter when
    // the tween starts.
    return RegisterTransformTween(
        transform, std::make_shared<ValueTweenCore<T, Getter, Setter>>(std::move(getter), std::move(setter),
                                                                       std::nullopt, endValue, duration));
}

// The difference from `from` to `to` in degrees, the shorter way round: in (-180, 180].
float ShortestTurn(float from, float to)
{
    // The remainder keeps the sign of the difference and lies within 360 either way, so one
    // correction is enough. From 350 to 10 the difference is -340, which becomes 20; from 0 to
    // -180 it becomes 180.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f)
    {
        turn -= 360.0f;
    }
    else if (turn <= -180.0f)
    {
        turn += 360.0f;
    }
    return turn;
}

class RotateCore final : public TweenCore
{
public:
    RotateCore(Transform& transform, bool local, Vector3 euler, float duration, ERotateMode mode)
        : TweenCore(duration, DefaultEase)
        , _transform(transform)
        , _local(local)
        , _euler(euler)
        , _mode(mode)
    {
    }

protected:
    // The start angles are read back from the quaternion, so they can differ from the numbers last
    // used to set the rotation. LocalAxisAdd needs no _turn and leaves it unset.
    void Startup() override
    {
        _startRotation = _local ? _transform.GetLocalRotation() : _transform.GetRotation();
        _startEuler = _startRotation.EulerAngles();
        if (_mode == ERotateMode::Fast)
        {
            _turn = {ShortestTurn(_startEuler.X, _euler.X), ShortestTurn(_startEuler.Y, _euler.Y),
                     ShortestTurn(_startEuler.Z, _euler.Z)};
        }
        else if (_mode == ERotateMode::FastBeyond360)
        {
            // From 0 to 720 this keeps the full 720, two whole turns, where Fast would reduce it
            // to 0 and not move.
            _turn = _euler - _startEuler;
        }
    }

    void Render(std::int64_t /*cycle*/, float fraction) override
    {
        const float eased = EvaluateEase(GetEase(), fraction);
        // Multiplying on the right applies the added turn about the object's own axes. The angles
        // are scaled, not the quaternions blended, so turns beyond 180 degrees survive: 720 at an
        // eased 0.25 is 180. An ease that overshoots 1 turns past the end and comes back.
        const Quaternion rotation = _mode == ERotateMode::LocalAxisAdd
                                        ? _startRotation * Quaternion::Euler(_euler * eased)
                                        : Quaternion::Euler(_startEuler + _turn * eased);
        if (_local)
        {
            _transform.SetLocalRotation(rotation);
        }
        else
        {
            _transform.SetRotation(rotation);
        }
    }

private:
    Transform& _transform;
    bool _local;
    Vector3 _euler;
    ERotateMode _mode;
    Quaternion _startRotation;
    Vector3 _startEuler;
    // Degrees to turn on each axis from _startEuler; Render uses it in the two Fast modes.
    Vector3 _turn;
};

class PathCore final : public TweenCore
{
public:
    PathCore(Transform& transform, bool local, std::vector<Vector3> points, float duration, EPathType type,
             int resolution)
        : TweenCore(duration, DefaultEase)
        , _transform(transform)
        , _local(local)
        , _points(std::move(points))
        , _type(type)
        , _resolution(resolution)
    {
    }

protected:
    void Startup() override
    {
        // The current position becomes the first point, so the path has at least one point even
        // when the given list is empty.
        std::vector<Vector3> points{_local ? _transform.GetLocalPosition() : _transform.GetPosition()};
        points.insert(points.end(), _points.begin(), _points.end());
        _path.emplace(points, _type, _resolution);
    }

    void Render(std::int64_t /*cycle*/, float fraction) override
    {
        const Vector3 position = _path->PositionAt(EvaluateEase(GetEase(), fraction));
        if (_local)
        {
            _transform.SetLocalPosition(position);
        }
        else
        {
            _transform.SetPosition(position);
        }
    }

private:
    Transform& _transform;
    bool _local;
    std::vector<Vector3> _points;
    EPathType _type;
    int _resolution;
    // Empty until Startup, because the first point is not known when the tween is created; Render
    // reads it without testing.
    std::optional<PathCurve> _path;
};

}  // namespace

}  // namespace Detail

Tween DoMove(Transform& transform, const Vector3& position, float duration)
{
    // The lambdas copy this pointer, as they outlive the call; capturing the local variable by
    // reference would leave them dangling.
    Transform* t = &transform;
    return Detail::TransformValueTween(
        transform, [t] { return t->GetPosition(); }, [t](Vector3 value) { t->SetPosition(value); }, position,
        duration);
}

Tween DoMoveX(Transform& transform, float x, float duration)
{
    Transform* t = &transform;
    return Detail::TransformValueTween(
        transform, [t] { return t->GetPosition().X; },
        [t](float value)
        {
            // The position is read afresh at each write and only X is replaced, so a DoMoveY or
            // other code can drive the remaining axes at the same time.
            Vector3 position = t->GetPosition();
            position.X = value;
            t->SetPosition(position);
        },
        x, duration);
}

Tween DoMoveY(Transform& transform, float y, float duration)
{
    Transform* t = &transform;
    return Detail::TransformValueTween(
        transform, [t] { return t->GetPosition().Y; },
        [t](float value)
        {
            Vector3 position = t->GetPosition();
            position.Y = value;
            t->SetPosition(position);
        },
        y, duration);
}

Tween DoLocalMove(Transform& transform, const Vector3& position, float duration)
{
    Transform* t = &transform;
    return Detail::TransformValueTween(
        transform, [t] { return t->GetLocalPosition(); }, [t](Vector3 value) { t->SetLocalPosition(value); },
        position, duration);
}

Tween DoLocalMoveX(Transform& transform, float x, float duration)
{
    Transform* t = &transform;
    return Detail::TransformValueTween(
        transform, [t] { return t->GetLocalPosition().X; },
        [t](float value)
        {
            // As in DoMoveX, the other axes keep whatever values they have at this moment.
            Vector3 position = t->GetLocalPosition();
            position.X = value;
            t->SetLocalPosition(position);
        },
        x, duration);
}

Tween DoLocalMoveY(Transform& transform, float y, float duration)
{
    Transform* t = &transform;
    return Detail::TransformValueTween(
        transform, [t] { return t->GetLocalPosition().Y; },
        [t](float value)
        {
            Vector3 position = t->GetLocalPosition();
            position.Y = value;
            t->SetLocalPosition(position);
        },
        y, duration);
}

Tween DoRotate(Transform& transform, const Vector3& eulerDegrees, float duration, ERotateMode mode)
{
    // The flag chooses the space for both reading the start and writing the result; false is
    // world.
    return Detail::RegisterTransformTween(
        transform, std::make_shared<Detail::RotateCore>(transform, false, eulerDegrees, duration, mode));
}

Tween DoLocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration, ERotateMode mode)
{
    return Detail::RegisterTransformTween(
        transform, std::make_shared<Detail::RotateCore>(transform, true, eulerDegrees, duration, mode));
}

Tween DoScale(Transform& transform, const Vector3& scale, float duration)
{
    Transform* t = &transform;
    return Detail::TransformValueTween(
        transform, [t] { return t->GetLocalScale(); }, [t](Vector3 value) { t->SetLocalScale(value); }, scale,
        duration);
}

Tween DoScale(Transform& transform, float scale, float duration)
{
    // Each axis still runs from its own start: a scale of (1, 2, 1) tweened to 3 ends at (3, 3,
    // 3).
    return DoScale(transform, Vector3(scale, scale, scale), duration);
}

Tween DoPath(Transform& transform, std::vector<Vector3> points, float duration, EPathType type,
             int resolution)
{
    // The points are the caller's copy, moved into the core, so later changes to the caller's list
    // do not affect the path.
    return Detail::RegisterTransformTween(
        transform,
        std::make_shared<Detail::PathCore>(transform, false, std::move(points), duration, type, resolution));
}

Tween DoLocalPath(Transform& transform, std::vector<Vector3> points, float duration, EPathType type,
                  int resolution)
{
    return Detail::RegisterTransformTween(
        transform,
        std::make_shared<Detail::PathCore>(transform, true, std::move(points), duration, type, resolution));
}

}  // namespace Engine::Tweens
