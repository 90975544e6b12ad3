#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "framework/core/CoreComponent.h"

namespace Quorvane::Services
{

// One hand-placed point of the level's way-point network (WayPointPathGraph): walkers go from
// point to linked point, and the scene objects attached to a point stand there (task targets) or
// block it. Links are authored one-sided and made mutual by Maintain. Main thread only.
class WayPoint final : public Core::CoreComponent
{
public:
    enum class EPathPointMoveMode : std::int32_t
    {
        Normal = 0,  // a walker walks to the point
        Skip = 1,    // a walker jumps onto the point (a stream, a gap)
    };

    // Authored.
    EPathPointMoveMode MovementMode = EPathPointMoveMode::Normal;
    // Authored: the objects attached to the point, in attachment order.
    std::vector<Engine::Ref<Engine::SceneObject>> ConnectedObjects;
    // Authored: the linked points.
    std::vector<Engine::Ref<WayPoint>> ConnectedPoints;

    bool IsLinked(const WayPoint& other) const;
    const std::vector<Engine::Ref<Engine::SceneObject>>& GetConnectedSceneObjects() const
    {
        return ConnectedObjects;
    }
    // The attached objects that still exist: an entry whose object was destroyed holds nothing
    // and blocks nothing.
    int GetConnectedSceneObjectsCount() const;

    // Each appends when the item is not held yet.
    void AddConnection(Engine::SceneObject& object);
    void AddConnection(WayPoint& point);
    // Each removes every occurrence.
    void RemoveConnection(WayPoint& point);
    void RemoveConnection(Engine::SceneObject& object);
    void ClearWaypointConnections() { ConnectedPoints.clear(); }

    // Drops the entries of both lists that hold nothing, links every linked point back to this one
    // and sets this point's z to 0. The graph runs it on every point when it starts.
    void Maintain();
};

}  // namespace Quorvane::Services
