/*
 * Computes the place of an effect that follows an object, reading the target's transform anew on
 * each call, so a moving target is tracked only as often as the caller asks.
 */
#include "framework/effects/PositionProviders.h"

namespace Quorvane::Core::VFX
{

TargetTransformOnlyPositionProvider::TargetTransformOnlyPositionProvider(Engine::SceneObject& target,
                                                                         const Engine::Vector3& offset)
    : _targetDestroyed(target.GetDestroyCancellationToken())
    , _offset(offset)
    , _target(&target)
{
}

Engine::Vector3 TargetTransformOnlyPositionProvider::GetScreenPosition()
{
    auto* target = _target.Get();
    if (_targetDestroyed.IsCancellationRequested() || target == nullptr)
    {
        return _lastPosition;
    }
    // Stored before it is returned, so that the last answer outlives the target.
    _lastPosition = target->GetTransform().GetPosition() + _offset;
    return _lastPosition;
}

}  // namespace Quorvane::Core::VFX
