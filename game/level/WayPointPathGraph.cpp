/*
 * Finds paths between way points, which it addresses by their index in one list.
 * WayPointPathGraphConstruct gathers the points and builds their links; a search then runs through
 * ComputePath, where Fill spreads costs from the start, Collect walks back from the end and
 * BuildResult decides whether the way is free. These steps share the costs, the collected indices
 * and the last start as members, so they must run in that order. A change of attachments has to
 * end in UpdateAttachments, which drops stored results, rebuilds the links and announces the
 * change.
 */
#include "game/level/WayPointPathGraph.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/logging/Log.h"
#include "game/level/PathDebug.h"
#include "game/level/PathDistances.h"

namespace Quorvane::Services
{
namespace
{

// Lies below every real cost, which starts at 0; ComputePath relies on the sign to tell that a
// point was not reached.
constexpr std::int32_t Unreached = -1;

// Costs stay 32-bit as the network's data says; a sum past the limit is held there instead of
// wrapping round to a cheap negative cost.
std::int32_t AddCost(std::int32_t value, std::int32_t step)
{
    // The sum is made in 64 bits so that it can be compared before narrowing: 2147483600 + 100 is
    // held at 2147483647.
    return static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(value) + step,
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::uint64_t OpenEntry(std::int32_t cost, std::int32_t index)
{
    // The cost fills the high half and the index the low half, so comparing two entries as plain
    // integers orders them by cost and then by index. Cost 5 at index 2 becomes 21474836482. The
    // cost must not be negative, or it would sort behind every real one.
    return static_cast<std::uint64_t>(cost) << 32 | static_cast<std::uint32_t>(index);
}

bool Holds(const WayPoint& point, const Engine::SceneObject& object)
{
    const auto& objects = point.GetConnectedSceneObjects();
    return std::any_of(objects.begin(), objects.end(),
                       [&](const Engine::Ref<Engine::SceneObject>& held) { return held.Get() == &object; });
}

// The object and every ancestor of it below `graph` are active themselves. The graph starts while
// its level scene is still being activated root by root, when nothing of the scene is active in
// the hierarchy yet, so only the points the designer switched off are left out.
bool IsActiveWithin(const Engine::SceneObject& object, const Engine::SceneObject& graph)
{
    // The climb stops at the graph, whose own switch is not tested.
    for (const Engine::SceneObject* current = &object; current != nullptr && current != &graph;
         current = current->GetParent())
    {
        if (!current->IsActiveSelf())
        {
            return false;
        }
    }
    return true;
}

}  // namespace

WayPointPathGraph::WayPointPathGraph()
    : _objectWayPoints([this](const Engine::Ref<Engine::SceneObject>& object)
                       { return Engine::Ref<WayPoint>(FindHolder(*object)); })
{
}

void WayPointPathGraph::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &WayPointPathGraph::WayPointPathGraphConstruct);
}

void WayPointPathGraph::WayPointPathGraphConstruct(std::shared_ptr<PathDebug> pathDebug)
{
    _pathDebug = std::move(pathDebug);
    _wayPoints.clear();
    _indexById.clear();
    for (WayPoint* point : GetSceneObject().GetComponentsInChildren<WayPoint>(true))
    {
        if (!IsActiveWithin(point->GetSceneObject(), GetSceneObject()))
        {
            continue;
        }
        // The index is the list's size before the point is appended, so the map and the list
        // agree. Points that were skipped get no entry, and GetWayPointIndex answers -1 for them.
        _indexById.emplace(point->GetInstanceId(), static_cast<std::int32_t>(_wayPoints.size()));
        _wayPoints.emplace_back(point);
    }
    // A pass of its own before the links are built: Collect and CheapestRoute go backwards from
    // the end over a point's own links, which works only if every link has its counterpart.
    for (const Engine::Ref<WayPoint>& point : _wayPoints)
    {
        point->Maintain();
    }
    const std::size_t count = _wayPoints.size();
    // One slot per point is enough for both arrays, since Collect moves only to strictly smaller
    // costs and so never visits a point twice.
    _searchValues.assign(count, Unreached);
    _collected.assign(count, 0);
    _collectedLength = 0;
    _searchCache.SetPointCount(static_cast<int>(count));
    RebuildLinks();
    TriggerPathChanged();
}

void WayPointPathGraph::RebuildLinks()
{
    _links.Build(
        _wayPoints, [this](const WayPoint& point) { return GetWayPointIndex(&point); },
        static_cast<float>(DefaultDistanceWeight), DefaultConnectedObjectWeight);
    std::size_t linkCount = 0;
    for (int i = 0; i < _links.Count(); ++i)
    {
        linkCount += _links.GetLinks(i).size();
    }
    // Every entry of the open list comes from lowering a point's cost over one link, or is the start.
    _open.reserve(linkCount + 1);
}

void WayPointPathGraph::UpdateAttachments()
{
    // Stored results and links are renewed before the announcement, so a listener that searches at
    // once gets the new state.
    _searchCache.Clear();
    RebuildLinks();
    TriggerPathChanged();
}

void WayPointPathGraph::TriggerPathChanged()
{
    // No point has index -1, so the next ComputePath fills again. This precedes the event because
    // a listener may search from inside it.
    _lastSearchStart = -1;
    _pathChanged.OnNext(Engine::Unit{});
}

// Both indices must be valid, as they are used unchecked; the overload taking points turns
// negative ones away first.
WayPointsPathSearchResult WayPointPathGraph::ComputePath(int from, int to)
{
    const PathSearchCache::Key key = _searchCache.GetCacheKey(from, to);
    // The costs from one start cover every point it reaches, so a search from 3 to 7 followed by
    // one from 3 to 9 fills only once.
    if (from != _lastSearchStart)
    {
        Fill(from);
        _lastSearchStart = from;
    }
    _collectedLength = 0;
    // A failure is returned without being stored in the cache.
    if (_searchValues[static_cast<std::size_t>(to)] < 0)
    {
        return WayPointsPathSearchResult::Failed();
    }
    Collect(to);
    WayPointsPathSearchResult result = BuildResult(to);
    _searchCache.Set(key, result);
    if (DebugDraw && _pathDebug != nullptr)
    {
        _pathDebug->DrawResult(result);
    }
    return result;
}

WayPointsPathSearchResult WayPointPathGraph::SearchPath(const WayPoint* from, const WayPoint* to)
{
    const int fromIndex = GetWayPointIndex(from);
    const int toIndex = GetWayPointIndex(to);
    if (fromIndex < 0 || toIndex < 0)
    {
        return WayPointsPathSearchResult::Failed();
    }
    return SearchPath(fromIndex, toIndex);
}

WayPointsPathSearchResult WayPointPathGraph::SearchPath(const Engine::Vector3& from,
                                                        const Engine::Vector3& to)
{
    return SearchPath(GetNearestWayPoint(from), GetNearestWayPoint(to));
}

WayPointsPathSearchResult WayPointPathGraph::SearchPath(const Engine::Vector3& from, Engine::SceneObject& to)
{
    // An object attached to no point gives null here and the search fails, whereas the overload
    // for two objects falls back to the nearest point.
    return SearchPath(GetNearestWayPoint(from), GetWayPointForConnectedSceneObject(to));
}

WayPointsPathSearchResult WayPointPathGraph::SearchPath(Engine::SceneObject& from, Engine::SceneObject& to)
{
    WayPoint* fromPoint = HolderOrNearest(from);
    WayPoint* toPoint = HolderOrNearest(to);
    // Two objects at the same point need no search: the path is that single point, whatever is
    // attached to it. Two null points go on to the overload below, which fails them.
    if (fromPoint != nullptr && fromPoint == toPoint)
    {
        return WayPointsPathSearchResult::Success({Engine::Ref<WayPoint>(fromPoint)});
    }
    return SearchPath(fromPoint, toPoint);
}

void WayPointPathGraph::Fill(int start)
{
    std::fill(_searchValues.begin(), _searchValues.end(), Unreached);
    // The cheapest costs, in the order of a priority queue rather than by recursion: the values
    // are the same, and a long chain of points cannot exhaust the stack. An entry whose cost is
    // no longer its point's was superseded by a cheaper one and is passed over.
    const auto later = std::greater<std::uint64_t>();
    _open.clear();
    _searchValues[static_cast<std::size_t>(start)] = 0;
    _open.push_back(OpenEntry(0, start));
    while (!_open.empty())
    {
        // With `later` as the comparison the heap keeps its smallest entry in front, and pop_heap
        // moves that entry to the back, where it is read and removed.
        std::pop_heap(_open.begin(), _open.end(), later);
        const std::uint64_t entry = _open.back();
        _open.pop_back();
        const auto point = static_cast<std::int32_t>(entry & 0xFFFFFFFFu);
        const auto cost = static_cast<std::int32_t>(entry >> 32);
        if (cost != _searchValues[static_cast<std::size_t>(point)])
        {
            continue;
        }
        const std::span<const std::int32_t> links = _links.GetLinks(point);
        const std::span<const std::int32_t> steps = _links.GetStepCosts(point);
        for (std::size_t k = 0; k < links.size(); ++k)
        {
            const std::int32_t reached = AddCost(cost, steps[k]);
            std::int32_t& value = _searchValues[static_cast<std::size_t>(links[k])];
            // Suppose the start links to B for 9 and to A for 2, and A links to B for 3. B is
            // first given 9, then lowered to 5 and pushed again; when the older entry comes up,
            // its 9 no longer matches B's 5 and it is skipped.
            if (value == Unreached || reached < value)
            {
                value = reached;
                _open.push_back(OpenEntry(reached, links[k]));
                std::push_heap(_open.begin(), _open.end(), later);
            }
        }
    }
}

// Walks from the end to whichever linked point has the smallest cost until no neighbour is
// cheaper. With positive step costs that is the start, because each other reached point has a
// cheaper neighbour it was reached from. The steps themselves are not weighed: from a point of
// cost 10 with neighbours at 7 and 4 it goes to 4, even if the 10 came from 7 + 3.
void WayPointPathGraph::Collect(int end)
{
    std::int32_t current = end;
    while (true)
    {
        _collected[_collectedLength++] = current;
        std::int32_t next = -1;
        std::int32_t nextValue = _searchValues[static_cast<std::size_t>(current)];
        for (const std::int32_t linked : _links.GetLinks(current))
        {
            const std::int32_t value = _searchValues[static_cast<std::size_t>(linked)];
            if (value != Unreached && value < nextValue)
            {
                next = linked;
                nextValue = value;
            }
        }
        if (next < 0)
        {
            return;
        }
        current = next;
    }
}

// Retraces the route that gave the end its cost, end first, by looking for a neighbour whose cost
// plus its step equals the current cost. For a cost of 10, a neighbour at 4 with a step of 9 gives
// 13 and is passed over, while one at 7 with a step of 3 fits. It needs the costs of
// `_lastSearchStart` still in place.
std::vector<std::int32_t> WayPointPathGraph::CheapestRoute(int end) const
{
    std::vector<std::int32_t> route{end};
    std::int32_t current = end;
    while (current != _lastSearchStart)
    {
        const std::int32_t value = _searchValues[static_cast<std::size_t>(current)];
        std::int32_t previous = -1;
        for (const std::int32_t linked : _links.GetLinks(current))
        {
            const std::int32_t linkedValue = _searchValues[static_cast<std::size_t>(linked)];
            // The step is asked for from the neighbour to the current point, the direction in
            // which Fill added it.
            const std::int32_t step = _links.FindStepCost(linked, current);
            if (linkedValue != Unreached && step >= 0 && AddCost(linkedValue, step) == value)
            {
                previous = linked;
                break;
            }
        }
        if (previous < 0)
        {
            // An empty route tells BuildResult that none could be retraced, and the path then
            // counts as blocked.
            return {};
        }
        route.push_back(previous);
        current = previous;
    }
    return route;
}

WayPointsPathSearchResult WayPointPathGraph::BuildResult(int end) const
{
    const std::span<const std::int32_t> collected(_collected.data(), _collectedLength);
    std::vector<Engine::Ref<Engine::SceneObject>> blockers;
    // Both ends are left out, so objects at the start or the destination do not block: of four
    // collected points, indices 1 and 2 are tested. Writing `i + 1` keeps the unsigned size from
    // wrapping when nothing was collected.
    for (std::size_t i = 1; i + 1 < collected.size(); ++i)
    {
        for (const Engine::Ref<Engine::SceneObject>& object :
             _wayPoints[static_cast<std::size_t>(collected[i])]->GetConnectedSceneObjects())
        {
            if (object)
            {
                // Blockers come in order from the end towards the start, and an object attached to
                // two of the points is listed twice.
                blockers.push_back(object);
            }
        }
    }
    if (blockers.empty())
    {
        return WayPointsPathSearchResult::Success(PointsOf(collected));
    }
    // The descent follows smaller costs, not the cheapest route: it can pass an attached object
    // while the route that gave the end its cost is free, and calling that path blocked would send
    // the player to clear an object that stands in no one's way.
    const std::vector<std::int32_t> route = CheapestRoute(end);
    // The size test comes first because `begin() + 1` would be out of range for an empty route. A
    // route of just two points has nothing between its ends and counts as free.
    const bool routeIsFree =
        route.size() >= 2 &&
        std::all_of(
            route.begin() + 1, route.end() - 1,
            [this](std::int32_t index)
            { return _wayPoints[static_cast<std::size_t>(index)]->GetConnectedSceneObjectsCount() == 0; });
    if (routeIsFree)
    {
        return WayPointsPathSearchResult::Success(PointsOf(route));
    }
    // The points returned are those of the descent, so they match the blockers found on it.
    return WayPointsPathSearchResult::Blocked(std::move(blockers), PointsOf(collected));
}

std::vector<Engine::Ref<WayPoint>> WayPointPathGraph::PointsOf(std::span<const std::int32_t> endFirst) const
{
    std::vector<Engine::Ref<WayPoint>> points;
    points.reserve(endFirst.size());
    // Index lists are built from the end backwards; reading them in reverse gives the points in
    // walking order.
    for (auto index = endFirst.rbegin(); index != endFirst.rend(); ++index)
    {
        points.push_back(_wayPoints[static_cast<std::size_t>(*index)]);
    }
    return points;
}

int WayPointPathGraph::NearestIndex(const Engine::Vector3& position, bool freeOnly) const
{
    int nearest = -1;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < _links.Count(); ++i)
    {
        if (freeOnly && _links.GetAttachedCount(i) > 0)
        {
            continue;
        }
        const float distance = PathDistances::PlanarDistance(position, _links.GetPosition(i));
        // With `<=` the later point wins a tie: if points 2 and 5 are equally near, 5 is returned.
        // The result stays -1 when there are no points, or when `freeOnly` leaves none, and
        // callers get null for it.
        if (distance <= nearestDistance)
        {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

WayPoint* WayPointPathGraph::GetNearestWayPoint(const Engine::Vector3& position) const
{
    return GetWayPointByIndex(NearestIndex(position, false));
}

WayPoint* WayPointPathGraph::GetNearestFreeWayPoint(const Engine::Vector3& position) const
{
    return GetWayPointByIndex(NearestIndex(position, true));
}

// The first holder in list order wins when several points hold the object; detaching uses
// GetAllWayPointsForConnectedSceneObject instead to reach them all.
WayPoint* WayPointPathGraph::FindHolder(const Engine::SceneObject& object) const
{
    for (const Engine::Ref<WayPoint>& point : _wayPoints)
    {
        if (point && Holds(*point, object))
        {
            return point.Get();
        }
    }
    return nullptr;
}

WayPoint* WayPointPathGraph::GetWayPointForConnectedSceneObject(Engine::SceneObject& object)
{
    return _objectWayPoints.Get(Engine::Ref<Engine::SceneObject>(&object)).Get();
}

WayPoint* WayPointPathGraph::HolderOrNearest(Engine::SceneObject& object)
{
    if (WayPoint* holder = GetWayPointForConnectedSceneObject(object))
    {
        return holder;
    }
    return GetNearestWayPoint(object.GetTransform().GetPosition());
}

std::vector<WayPoint*> WayPointPathGraph::GetAllWayPointsForConnectedSceneObject(
    const Engine::SceneObject& object) const
{
    std::vector<WayPoint*> holders;
    for (const Engine::Ref<WayPoint>& point : _wayPoints)
    {
        if (point && Holds(*point, object))
        {
            holders.push_back(point.Get());
        }
    }
    return holders;
}

void WayPointPathGraph::RuntimeAttachObject(Engine::SceneObject& object)
{
    // The nearest point is taken even if it already holds something, so several objects can share
    // a point.
    WayPoint* nearest = GetNearestWayPoint(object.GetTransform().GetPosition());
    if (nearest == nullptr)
    {
        Logging::Log::Error("No way point to attach " + object.GetScenePath() +
                            " to: the level's way-point "
                            "graph is empty");
        return;
    }
    nearest->AddConnection(object);
    // An earlier lookup may have stored another answer for this object, so it is forgotten before
    // UpdateAttachments announces the change.
    _objectWayPoints.Clear(Engine::Ref<Engine::SceneObject>(&object));
    UpdateAttachments();
}

void WayPointPathGraph::RuntimeDetachObject(Engine::SceneObject& object)
{
    // The holders are gathered into a separate list first, so removing connections does not
    // disturb the loop. An object held by three points causes three rebuilds and three
    // announcements.
    for (WayPoint* point : GetAllWayPointsForConnectedSceneObject(object))
    {
        point->RemoveConnection(object);
        // Forgotten before each announcement: a listener that asks for the object's point while
        // it is being detached must not be told of a point that no longer holds it.
        _objectWayPoints.Clear(Engine::Ref<Engine::SceneObject>(&object));
        UpdateAttachments();
    }
    // Drops anything a listener's lookup stored during the last announcement, and also covers an
    // object that no point held.
    _objectWayPoints.Clear(Engine::Ref<Engine::SceneObject>(&object));
}

int WayPointPathGraph::GetWayPointIndex(const WayPoint* point) const
{
    if (point == nullptr)
    {
        return -1;
    }
    const auto found = _indexById.find(point->GetInstanceId());
    return found != _indexById.end() ? found->second : -1;
}

WayPoint* WayPointPathGraph::GetWayPointByIndex(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= _wayPoints.size())
    {
        return nullptr;
    }
    return _wayPoints[static_cast<std::size_t>(index)].Get();
}

}  // namespace Quorvane::Services
