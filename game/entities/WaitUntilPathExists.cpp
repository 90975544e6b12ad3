/*
 * Watches the way-point graph until a search between two points succeeds. Initialize settles both
 * points through WayPointOf, subscribes to network changes and runs the same check once directly.
 * Since nothing counts the signals, each later change that still finds a path signals again while
 * the condition runs.
 */
#include "game/entities/WaitUntilPathExists.h"

#include "engine/scene/Transform.h"
#include "framework/logging/Log.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"
#include "game/entities/StateScopes.h"
#include "game/level/WayPoint.h"
#include "game/level/WayPointsPathSearchResult.h"

namespace Quorvane::Entities::StateController::Conditions
{

void WaitUntilPathExists::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &WaitUntilPathExists::WaitUntilPathExistsConstruct);
}

void WaitUntilPathExists::WaitUntilPathExistsConstruct(std::shared_ptr<Services::WayPointPathGraph> pathGraph)
{
    _pathGraph = std::move(pathGraph);
}

void WaitUntilPathExists::Initialize(States::IState& state)
{
    _compositeDisposable = std::make_shared<Engine::CompositeDisposable>();
    if (!Logging::Log::Assert(static_cast<bool>(Target), "Target is null, for " + ScenePathOf(state)))
    {
        return;
    }
    const Engine::Ref<Services::WayPoint> myWp =
        WayPointOf(StateScopes::ControllerOf(state).GetSceneObject());
    if (!Logging::Log::Assert(static_cast<bool>(myWp), "myWp != null"))
    {
        return;
    }
    const Engine::Ref<Services::WayPoint> targetWp = WayPointOf(*Target);
    if (!Logging::Log::Assert(static_cast<bool>(targetWp), "targetWp != null"))
    {
        return;
    }
    // Both points are fixed at the start, so an object that moves afterwards is still judged by
    // its first point. The references are tested at each check because they are kept across
    // changes; one that has become empty gives no signal instead of being dereferenced.
    const auto check = [this, myWp, targetWp]
    {
        if (myWp && targetWp &&
            _pathGraph->SearchPath(myWp.Get(), targetWp.Get()).Result() == Services::EPathResult::Success)
        {
            InvokeOnComplete();
        }
    };
    // Subscribed before the first check, because that check may signal and end the state; the
    // Dispose that follows then finds this subscription in the bag.
    _compositeDisposable->Add(_pathGraph->PathChanged().Subscribe([check](const Engine::Unit&) { check(); }));
    check();
}

Services::WayPoint* WaitUntilPathExists::WayPointOf(Engine::SceneObject& object) const
{
    // A direct connection wins over distance, so an object attached to a point uses it even when
    // another point is closer.
    Services::WayPoint* connected = _pathGraph->GetWayPointForConnectedSceneObject(object);
    return connected != nullptr ? connected
                                : _pathGraph->GetNearestWayPoint(object.GetTransform().GetPosition());
}

std::vector<Engine::SceneObject*> WaitUntilPathExists::GetReferencedObjects() const
{
    return ReferencedOf(Target);
}

}  // namespace Quorvane::Entities::StateController::Conditions
