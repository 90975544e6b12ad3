/*
 * Awake stores the object's position in the target's local space and Update maps it back to world
 * space, so turning the target carries the object round it while the object's own rotation stays
 * untouched.
 */
#include "game/level/TransformPositionAttachment.h"

#include "engine/scene/Transform.h"

namespace Quorvane::Services
{

void TransformPositionAttachment::Awake()
{
    if (Engine::SceneObject* target = TargetTransform.Get())
    {
        _localPositionInTargetSpace =
            target->GetTransform().InverseTransformPoint(GetTransform().GetPosition());
    }
}

void TransformPositionAttachment::Update()
{
    Engine::SceneObject* target = TargetTransform.Get();
    if (target == nullptr || !target->GetTransform().HasChanged())
    {
        return;
    }
    GetTransform().SetPosition(target->GetTransform().TransformPoint(_localPositionInTargetSpace));
}

}  // namespace Quorvane::Services
