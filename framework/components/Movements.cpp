/*
 * Computes transforms for three kinds of movement from the running loop's frame time. Rotation and
 * sine derive their value from total time, so a skipped update leaves no lasting error. Spline
 * travel instead adds up frame deltas in its own parameter, so it resumes where it left off.
 */
#include "framework/components/Movements.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Quorvane::Core
{

namespace
{
const Engine::FrameTime& Frame()
{
    return Engine::Runtime::Current().GetLoop().Time();
}
}  // namespace

void BaseMovement::Initialize(Engine::Transform& target)
{
    OriginalPosition = target.GetPosition();
    OriginalLocalPosition = target.GetLocalPosition();
}

void BaseMovement::Animate(Engine::Transform& /*target*/) {}

void RotateZ::Animate(Engine::Transform& target)
{
    const Engine::Quaternion rotation =
        Engine::Quaternion::RotationZ(static_cast<float>(Frame().Time * static_cast<double>(Speed)));
    if (IsLocalMovement)
    {
        target.SetLocalRotation(rotation);
    }
    else
    {
        target.SetRotation(rotation);
    }
}

void SineMovement::Animate(Engine::Transform& target)
{
    // The offset is added to the recorded start, not to the current position, so it can't
    // accumulate from frame to frame.
    const float offset = Amplitude * static_cast<float>(std::sin(Frame().Time * static_cast<double>(Speed)));
    if (IsLocalMovement)
    {
        target.SetLocalPosition(OriginalLocalPosition + Engine::Vector3::Up() * offset);
    }
    else
    {
        target.SetPosition(OriginalPosition + Engine::Vector3::Up() * offset);
    }
}

SplineMovement::SplineMovement(Engine::Ref<Engine::Animation::SplineContainer> spline, int splineIndex,
                               float speed)
    : _speed(speed)
    , _spline(std::move(spline))
    , _splineIndex(splineIndex)
{
}

void SplineMovement::Initialize(Engine::Transform& target)
{
    BaseMovement::Initialize(target);
    // Measured only here, so Animate keeps using this length if the spline changes later.
    _totalLength = _spline ? _spline->GetLength(_splineIndex) : 0.0f;
}

void SplineMovement::Animate(Engine::Transform& target)
{
    const Engine::Animation::SplineContainer* container = _spline.Get();
    if (container == nullptr)
    {
        return;
    }
    if (_totalLength > 0.0f)
    {
        // Dividing by the length turns units per second into a share of the spline: speed 2,
        // length 8 and a delta of 0.5 add 0.125.
        _time += Frame().DeltaTime * (_speed / _totalLength);
        // Subtracting the floor keeps the overshoot, so 1.25 becomes 0.25, and a negative speed
        // wraps too: -0.25 becomes 0.75.
        _time = std::clamp(_time - std::floor(_time), 0.0f, 1.0f);
    }
    const Engine::Vector3 point = container->EvaluatePosition(_splineIndex, _time);
    const Engine::Transform& frame = container->GetTransform();
    target.SetPosition(Engine::Vector3::Scale(point, frame.GetLocalScale()) + frame.GetPosition());
}

}  // namespace Quorvane::Core
