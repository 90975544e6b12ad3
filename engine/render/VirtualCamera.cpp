/*
 * Lets the enabled virtual camera of highest priority drive the brain's object: each LateUpdate
 * picks it, moves it to its follow target, then copies its position and orthographic size across.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"

namespace Engine
{

Transform* VirtualCamera::GetFollow() const
{
    SceneObject* target = _follow.Get();
    return target != nullptr ? &target->GetTransform() : nullptr;
}

void VirtualCamera::SetFollow(Transform* target)
{
    _follow = target != nullptr ? &target->GetSceneObject() : nullptr;
}

void CameraBrain::LateUpdate()
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : GetSceneObject().GetSceneManager().FindObjectsOfType<VirtualCamera>())
    {
        // Strictly greater, so among equals the first found wins: of priorities 10, 20, 20 the
        // second camera is taken.
        if (candidate->IsActiveAndEnabled() &&
            (best == nullptr || candidate->GetPriority() > best->GetPriority()))
        {
            best = candidate;
        }
    }
    // Stored before the early return, so it becomes null when no camera qualifies, while the
    // brain's object stays where it was.
    _active = best;
    if (best == nullptr)
    {
        return;
    }
    Transform& placement = best->GetTransform();
    if (const Transform* target = best->GetFollow())
    {
        const Vector3 targetPosition = target->GetPosition();
        // Only X and Y follow the target; the virtual camera keeps its own Z.
        placement.SetPosition({targetPosition.X, targetPosition.Y, placement.GetPosition().Z});
    }
    // Read after the follow step, so the brain gets this frame's position and not the last one's.
    GetTransform().SetPosition(placement.GetPosition());
    if (Camera* camera = GetComponent<Camera>())
    {
        camera->SetOrthographicSize(best->GetOrthographicSize());
    }
}

}  // namespace Engine
