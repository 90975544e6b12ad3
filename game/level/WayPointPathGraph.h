#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/di/IInjectable.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/DynamicCache.h"
#include "game/level/LinkWayPointMatrix.h"
#include "game/level/PathSearchCache.h"
#include "game/level/WayPoint.h"
#include "game/level/WayPointsPathSearchResult.h"

namespace Quorvane::Services
{

class PathDebug;

// The way-point network of one level scene: every WayPoint below the graph's object that is active
// within it (its object and the objects between it and the graph active themselves, whether or not
// the graph's own object is active yet), in depth-first hierarchy order (a point's place in that
// order is its index). It answers path
// searches between points, positions and scene objects, finds the nearest point to a position,
// attaches and detaches blocking objects while the level runs, and announces every change of the
// network on PathChanged.
//
// A search fills the cheapest cost of reaching every point from its start: entering a point costs
// DefaultDistanceWeight × the distance (PathDistances::DistanceCost) + DefaultConnectedObjectWeight
// × the objects attached to the entered point + 1; the start's own objects never count. The path
// is then collected from the end by steepest descent, each step to the linked point of the
// smallest cost below the current one (the lower index on equal costs). Its inner points' objects
// make it Blocked; objects on the start and the end never do. When the descent is blocked but the
// cheapest route itself, followed back through the first linked point (in ascending index) that
// gave each point its cost, passes no attached object, the result is Success along that route.
//
// Every computed pair is kept until the next attach or detach; the costs of the last start are
// reused for further ends until PathChanged. Results share their arrays (see
// WayPointsPathSearchResult). Points stand still once the graph started: their positions,
// links and attachment counts are read when it starts and again at each attach or detach; the
// world points of a result are the points' positions when it is computed.
//
// Registered by the level scope from its scene (WayPointPathSystemInstaller), which injects it
// once. Main thread only. Searches share the graph's buffers; none starts from inside another.
class WayPointPathGraph final : public Core::CoreComponent, public Engine::DI::IInjectable
{
public:
    static constexpr std::int32_t DefaultDistanceWeight = 100;
    static constexpr std::int32_t DefaultConnectedObjectWeight = 10000;

    WayPointPathGraph();

    // Authored: each newly computed result is drawn by PathDebug.
    bool DebugDraw = false;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Takes the way points, makes their links mutual and their z 0 (WayPoint::Maintain), reads
    // the network and announces it on PathChanged.
    void WayPointPathGraphConstruct(std::shared_ptr<PathDebug> pathDebug);

    // Between two point indices; Failed when either is out of range or the end is unreachable.
    WayPointsPathSearchResult SearchPath(int from, int to)
    {
        // Most searches ask for a pair already computed: that answer is one lookup, here.
        const auto count = static_cast<int>(_wayPoints.size());
        if (from >= 0 && from < count && to >= 0 && to < count)
        {
            if (const WayPointsPathSearchResult* cached =
                    _searchCache.TryGetValue(_searchCache.GetCacheKey(from, to)))
            {
                return *cached;
            }
            return ComputePath(from, to);
        }
        return WayPointsPathSearchResult::Failed();
    }
    // Failed when either point is none or not in the graph.
    WayPointsPathSearchResult SearchPath(const WayPoint* from, const WayPoint* to);
    // Between the nearest points of the two positions.
    WayPointsPathSearchResult SearchPath(const Engine::Vector3& from, const Engine::Vector3& to);
    // From the nearest point of `from` to the point that holds `to`; Failed when none holds it.
    WayPointsPathSearchResult SearchPath(const Engine::Vector3& from, Engine::SceneObject& to);
    // Each end is the point that holds the object, or else the point nearest to the object. When
    // both are the same point, Success with that one point.
    WayPointsPathSearchResult SearchPath(Engine::SceneObject& from, Engine::SceneObject& to);

    // The smallest distance in the x-y plane; the later point in graph order on equal distances;
    // none for an empty graph.
    WayPoint* GetNearestWayPoint(const Engine::Vector3& position) const;
    // The same among the points that hold no objects.
    WayPoint* GetNearestFreeWayPoint(const Engine::Vector3& position) const;
    // The first point in graph order that holds `object`, or none. The answer is kept per object
    // until the object is attached or detached through this graph.
    WayPoint* GetWayPointForConnectedSceneObject(Engine::SceneObject& object);
    // Every point that holds `object`, in graph order.
    std::vector<WayPoint*> GetAllWayPointsForConnectedSceneObject(const Engine::SceneObject& object) const;

    // Attaches `object` to the point nearest to its position, forgets every computed path and
    // announces the change. An empty graph logs the object as an error and changes nothing.
    void RuntimeAttachObject(Engine::SceneObject& object);
    // Detaches `object` from every point that holds it, forgetting every computed path and
    // announcing the change once per point; nothing happens when no point holds it.
    void RuntimeDetachObject(Engine::SceneObject& object);
    // Makes the next search recompute its costs and emits PathChanged. Computed paths stay.
    void TriggerPathChanged();

    // -1 for none or a point outside the graph.
    int GetWayPointIndex(const WayPoint* point) const;
    // None outside [0, point count).
    WayPoint* GetWayPointByIndex(int index) const;
    const std::vector<Engine::Ref<WayPoint>>& GetAllWayPoints() const { return _wayPoints; }

    // The cost of reaching each point from the last search's start, -1 for unreached; current until
    // a search from another start or the next PathChanged.
    std::span<const std::int32_t> GetSearchValues() const { return _searchValues; }

    // Emits after the graph started and after every change of the network.
    const Engine::IObservable<Engine::Unit>& PathChanged() const { return _pathChanged; }

private:
    void RebuildLinks();
    // Forgets the computed paths, reads the network again and announces it.
    void UpdateAttachments();
    int NearestIndex(const Engine::Vector3& position, bool freeOnly) const;
    WayPoint* FindHolder(const Engine::SceneObject& object) const;
    WayPoint* HolderOrNearest(Engine::SceneObject& object);

    // A pair in range that is not in the cache yet.
    WayPointsPathSearchResult ComputePath(int from, int to);
    void Fill(int start);
    // Collects the steepest-descent chain from `end` into the collected buffer.
    void Collect(int end);
    // The cheapest route back from `end`, end first; empty when a point on it has no linked
    // point that gave it its cost.
    std::vector<std::int32_t> CheapestRoute(int end) const;
    WayPointsPathSearchResult BuildResult(int end) const;
    std::vector<Engine::Ref<WayPoint>> PointsOf(std::span<const std::int32_t> endFirst) const;

    std::shared_ptr<PathDebug> _pathDebug;
    std::vector<Engine::Ref<WayPoint>> _wayPoints;
    // Instance id of each point → its index.
    std::unordered_map<std::int64_t, std::int32_t> _indexById;
    LinkWayPointMatrix _links;
    PathSearchCache _searchCache;
    std::vector<std::int32_t> _searchValues;
    std::int32_t _lastSearchStart = -1;
    std::vector<std::int32_t> _collected;
    std::size_t _collectedLength = 0;
    // The fill's open points, each as cost << 32 | index; allocated once, reused by every fill.
    std::vector<std::uint64_t> _open;
    Core::DynamicCache<Engine::Ref<Engine::SceneObject>, Engine::Ref<WayPoint>> _objectWayPoints;
    Engine::Subject<Engine::Unit> _pathChanged;
};

}  // namespace Quorvane::Services
