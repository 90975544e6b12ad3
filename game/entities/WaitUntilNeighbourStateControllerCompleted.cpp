/*
 * Finds a neighbour through the way-point graph and follows its completion. Initialize goes from
 * the hosting controller's object to the way point connected to it, then to another object on that
 * point, and leaves subscribing and signalling to WaitForCompletion. The graph must be injected
 * before the first start.
 */
#include "game/entities/WaitUntilNeighbourStateControllerCompleted.h"

#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"
#include "game/entities/IStateController.h"
#include "game/entities/StateScopes.h"
#include "game/level/WayPoint.h"

namespace Quorvane::Entities::StateController::Conditions
{

void WaitUntilNeighbourStateControllerCompleted::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(
        resolver, this,
        &WaitUntilNeighbourStateControllerCompleted::WaitUntilNeighbourStateControllerCompletedConstruct);
}

void WaitUntilNeighbourStateControllerCompleted::WaitUntilNeighbourStateControllerCompletedConstruct(
    std::shared_ptr<Services::WayPointPathGraph> pathGraph)
{
    _pathGraph = std::move(pathGraph);
}

void WaitUntilNeighbourStateControllerCompleted::Initialize(States::IState& state)
{
    Engine::SceneObject& owner = StateScopes::ControllerOf(state).GetSceneObject();
    const Services::WayPoint* point = _pathGraph->GetWayPointForConnectedSceneObject(owner);
    if (!Logging::Log::Assert(
            point != nullptr,
            "Waypoint is null for " + Core::Extensions::SceneObjectExtensions::GetScenePath(owner)))
    {
        return;
    }
    IStateController* neighbour = nullptr;
    for (const Engine::Ref<Engine::SceneObject>& connected : point->GetConnectedSceneObjects())
    {
        // The owner itself may be in the point's list; without this test the condition could end
        // up waiting for its own controller.
        if (connected && connected.Get() != &owner)
        {
            neighbour = connected->GetComponent<IStateController>();
            // The search ends at the first other object even when that one has no controller;
            // later objects on the point are not tried.
            break;
        }
    }
    // WaitForCompletion adds to the current bag, so the new one has to be in place before that
    // call.
    _compositeDisposable = std::make_shared<Engine::CompositeDisposable>();
    if (!Logging::Log::Assert(neighbour != nullptr,
                              "Target state controller is null, for " + ScenePathOf(state)))
    {
        return;
    }
    WaitForCompletion(*neighbour);
}

}  // namespace Quorvane::Entities::StateController::Conditions
