#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/level/PathDebug.h"
#include "game/level/WayPoint.h"
#include "game/level/WayPointPathGraph.h"
#include "game/level/WayPointsPathSearchResult.h"

namespace Quorvane::Testing
{

// A level scene holding a way-point graph built point by point: named points placed in the x-y
// plane under the graph's object (their order of creation is their graph order), links, and
// objects attached to points. Start injects the graph as the level scope would.
class WayPointBed
{
public:
    static constexpr float Frame = 1.0f / 60.0f;

    WayPointBed()
        : Level(Runtime.GetSceneManager().CreateObject("Level"))
        , Graph(Level.CreateChild("WayPoints").AddComponent<Services::WayPointPathGraph>())
    {
    }

    Services::WayPoint& AddPoint(const std::string& name, float x, float y)
    {
        Engine::SceneObject& object = Graph.GetSceneObject().CreateChild(name);
        object.GetTransform().SetPosition({x, y, 0.0f});
        Services::WayPoint& point = object.AddComponent<Services::WayPoint>();
        _points[name] = &point;
        return point;
    }

    Services::WayPoint& Point(const std::string& name) { return *_points.at(name); }

    // A road of points one unit apart along x, after the points already placed, each linked to
    // the one before it.
    void AddRoad(const std::vector<std::string>& names)
    {
        const int placed = Graph.GetSceneObject().GetChildCount();
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            AddPoint(names[i], static_cast<float>(placed) + static_cast<float>(i), 0);
            if (i > 0)
            {
                Link(names[i], names[i - 1]);
            }
        }
    }

    // Links one way, as authoring does; the graph's start makes the links mutual.
    void Link(const std::string& from, const std::string& to) { Point(from).AddConnection(Point(to)); }

    // A new object standing at `point` and attached to it.
    Engine::SceneObject& Attach(const std::string& point, const std::string& object)
    {
        Engine::SceneObject& attached = AddObject(object, Point(point).GetTransform().GetPosition());
        Point(point).AddConnection(attached);
        return attached;
    }

    Engine::SceneObject& AddObject(const std::string& name, const Engine::Vector3& position)
    {
        Engine::SceneObject& object = Level.CreateChild(name);
        object.GetTransform().SetPosition(position);
        return object;
    }

    Services::WayPointPathGraph& Start()
    {
        Graph.WayPointPathGraphConstruct(std::make_shared<Services::PathDebug>());
        return Graph;
    }

    int Index(const std::string& name) const { return Graph.GetWayPointIndex(_points.at(name)); }

    // The names of a result's way points, start first.
    static std::vector<std::string> Names(const Services::WayPointsPathSearchResult& result)
    {
        std::vector<std::string> names;
        for (const Engine::Ref<Services::WayPoint>& point : result.WayPoints())
        {
            names.push_back(point->GetSceneObject().GetName());
        }
        return names;
    }

    static std::vector<std::string> BlockerNames(const Services::WayPointsPathSearchResult& result)
    {
        std::vector<std::string> names;
        for (const Engine::Ref<Engine::SceneObject>& object : result.Blockers())
        {
            names.push_back(object->GetName());
        }
        return names;
    }

    Engine::Runtime Runtime;
    Engine::SceneObject& Level;
    Services::WayPointPathGraph& Graph;

private:
    std::map<std::string, Services::WayPoint*> _points;
};

}  // namespace Quorvane::Testing
