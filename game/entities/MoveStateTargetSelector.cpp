/*
 * Turns an authored target into the point a runner walks to and the controller to complete there.
 * The two concrete selectors differ in how they find the object, one by a direct reference and one
 * by a key held in a variable, and both then use the same way point rule. The move state asks for
 * the point when it sends the runner and for the controller on arrival, so the two answers are
 * looked up at different times.
 */
#include "game/entities/MoveStateTargetSelector.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/Transform.h"
#include "game/entities/VariableSceneObjectSelector.h"
#include "game/level/WayPoint.h"
#include "game/level/WayPointPathGraph.h"

namespace Quorvane::Entities::StateController::States
{

Engine::Vector3 MoveStateTargetSelector::GetTargetPosition(Engine::DI::IObjectResolver&, IState&)
{
    return Engine::Vector3{};
}

IStateController* MoveStateTargetSelector::GetTargetController(Engine::DI::IObjectResolver&, IState&)
{
    return nullptr;
}

Engine::Vector3 MoveStateTargetSelector::WayPointPositionOf(Engine::DI::IObjectResolver& resolver,
                                                            Engine::SceneObject& target)
{
    auto graph = resolver.Resolve<Services::WayPointPathGraph>();
    Services::WayPoint* point = graph->GetWayPointForConnectedSceneObject(target);
    if (point == nullptr)
    {
        // Used when no way point is connected to the object; its distance is not limited, so the
        // point may lie far from the object.
        point = graph->GetNearestWayPoint(target.GetTransform().GetPosition());
    }
    return point != nullptr ? point->GetTransform().GetPosition() : target.GetTransform().GetPosition();
}

Engine::Vector3 MoveStateTargetSceneObjectSelector::GetTargetPosition(Engine::DI::IObjectResolver& resolver,
                                                                      IState&)
{
    // Throws instead of returning the zero vector, which would pass for a real destination; the
    // move state catches this and logs it.
    if (!Target)
    {
        throw Engine::ArgumentException("Target is not set");
    }
    return WayPointPositionOf(resolver, *Target);
}

IStateController* MoveStateTargetSceneObjectSelector::GetTargetController(Engine::DI::IObjectResolver&,
                                                                          IState&)
{
    // Null is a normal answer here: the object still moves, and no other controller is completed.
    return Target ? Target->GetComponent<IStateController>() : nullptr;
}

Engine::Vector3 MoveStateTargetSelectorByGuid::GetTargetPosition(Engine::DI::IObjectResolver& resolver,
                                                                 IState& state)
{
    // Needs no null check, because the override below returns the address of a reference or
    // throws.
    return WayPointPositionOf(resolver, GetTargetController(resolver, state)->GetSceneObject());
}

IStateController* MoveStateTargetSelectorByGuid::GetTargetController(Engine::DI::IObjectResolver& resolver,
                                                                     IState& state)
{
    return &Actions::VariableSceneObjectSelector::FindController(Scope, VariableName, resolver, state);
}

}  // namespace Quorvane::Entities::StateController::States
