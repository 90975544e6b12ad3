/*
 * Edits and queries a point's two reference lists, comparing entries by the object they refer to.
 * Adding or removing a link changes this point's list only; Maintain is what makes links mutual.
 */
#include "game/level/WayPoint.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace Quorvane::Services
{

bool WayPoint::IsLinked(const WayPoint& other) const
{
    return std::any_of(ConnectedPoints.begin(), ConnectedPoints.end(),
                       [&](const Engine::Ref<WayPoint>& point) { return point.Get() == &other; });
}

int WayPoint::GetConnectedSceneObjectsCount() const
{
    return static_cast<int>(std::count_if(ConnectedObjects.begin(), ConnectedObjects.end(),
                                          [](const Engine::Ref<Engine::SceneObject>& object)
                                          { return object.Get() != nullptr; }));
}

void WayPoint::AddConnection(Engine::SceneObject& object)
{
    if (std::find(ConnectedObjects.begin(), ConnectedObjects.end(), &object) == ConnectedObjects.end())
    {
        ConnectedObjects.emplace_back(&object);
    }
}

void WayPoint::AddConnection(WayPoint& point)
{
    if (!IsLinked(point))
    {
        ConnectedPoints.emplace_back(&point);
    }
}

void WayPoint::RemoveConnection(WayPoint& point)
{
    // The other point may still link here, and its next Maintain would then restore this link, so
    // a lasting cut has to be made on both sides.
    std::erase(ConnectedPoints, &point);
}

void WayPoint::RemoveConnection(Engine::SceneObject& object)
{
    std::erase(ConnectedObjects, &object);
}

void WayPoint::Maintain()
{
    // Empty entries go first because the loop below dereferences every link. A point linked to
    // itself is found already linked, so the list does not grow while it is being walked.
    std::erase(ConnectedObjects, nullptr);
    std::erase(ConnectedPoints, nullptr);
    for (const Engine::Ref<WayPoint>& point : ConnectedPoints)
    {
        point->AddConnection(*this);
    }
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 position = transform.GetPosition();
    if (position.Z != 0.0f)
    {
        position.Z = 0.0f;
        transform.SetPosition(position);
    }
}

}  // namespace Quorvane::Services
