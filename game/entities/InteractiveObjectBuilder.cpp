/*
 * Edits the make-up of an interactive object in place: one state controller, optional goal and
 * depth-align components, and child objects that carry states. The public fields mirror what is on
 * the object; InspectorInit refreshes them all, while the setters update only the field they
 * concern. Controller changes go through FindController and AddController, and both kinds of new
 * state start from AddState. New states are not entered in AllStates until InspectorInit runs
 * again.
 */
#include "game/entities/InteractiveObjectBuilder.h"

#include <string>

#include "engine/animation/SkeletonComponent.h"
#include "engine/core/Exceptions.h"
#include "engine/physics/Colliders2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/FSMStateController.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/IState.h"
#include "game/entities/LoopStateController.h"
#include "game/entities/State.h"
#include "game/entities/StateBuilder.h"
#include "game/level/DepthAlignComponent.h"
#include "game/level/Goal.h"

namespace Quorvane::Entities
{
namespace
{

using StateController::States::EStateInteractState;
using StateController::States::EStatePathStatus;
using StateController::States::State;
using StateController::States::StateBuilder;

// Adds a T when `object` has none; destroys its T at once otherwise, when `wanted` is false.
// Returns the T the object carries afterwards.
template <class T>
T* Toggle(Engine::SceneObject& object, bool wanted)
{
    T* existing = object.GetComponent<T>();
    if (wanted)
    {
        // An existing component is kept, so its settings survive a repeated request.
        return existing != nullptr ? existing : &object.AddComponent<T>();
    }
    if (existing != nullptr)
    {
        Engine::DestroyImmediate(*existing);
    }
    return nullptr;
}

}  // namespace

// Tells the kind by casting the controller found on the object. Asking can change the object,
// since a missing controller is added here.
InteractiveObjectBuilder::EStateControllerType InteractiveObjectBuilder::StateControllerType()
{
    StateController::IStateController* controller = FindController();
    if (controller == nullptr)
    {
        AddController(EStateControllerType::Forward);
        return EStateControllerType::Forward;
    }
    if (dynamic_cast<StateController::LoopStateController*>(controller) != nullptr)
    {
        return EStateControllerType::Loop;
    }
    if (dynamic_cast<StateController::FSMStateController*>(controller) != nullptr)
    {
        return EStateControllerType::FSM;
    }
    // Tested last because this cast would also match a class derived from the forward controller,
    // which must be reported as its more specific kind.
    if (dynamic_cast<StateController::ForwardStateController*>(controller) != nullptr)
    {
        return EStateControllerType::Forward;
    }
    throw Engine::NotImplementedException("The state controller at " + GetSceneObject().GetScenePath() +
                                          " is of no known kind");
}

void InteractiveObjectBuilder::SetStateControllerType(EStateControllerType value)
{
    // Checked before anything is destroyed, so a value such as 3 throws while the old controller
    // is still in place.
    if (value != EStateControllerType::Forward && value != EStateControllerType::Loop &&
        value != EStateControllerType::FSM)
    {
        throw Engine::ArgumentOutOfRangeException("value: " +
                                                  std::to_string(static_cast<std::int32_t>(value)));
    }
    // The controller interface is cast across to the component type that destruction needs.
    // Without a controller the cast yields null and the step is skipped.
    if (auto* controller = dynamic_cast<Engine::Component*>(FindController()))
    {
        // Immediate destruction keeps the old controller from sitting beside the new one, where a
        // lookup could still return it.
        Engine::DestroyImmediate(*controller);
    }
    AddController(value);
}

bool InteractiveObjectBuilder::GoalComponentToggle() const
{
    return GetComponent<Services::Goal>() != nullptr;
}

void InteractiveObjectBuilder::SetGoalComponentToggle(bool value)
{
    // Switching off assigns null, which clears the field along with the component.
    GoalComponent = Toggle<Services::Goal>(GetSceneObject(), value);
}

bool InteractiveObjectBuilder::DepthAlignComponentToggle() const
{
    return GetComponent<Services::DepthAlignComponent>() != nullptr;
}

void InteractiveObjectBuilder::SetDepthAlignComponentToggle(bool value)
{
    DepthAlignComponent = Toggle<Services::DepthAlignComponent>(GetSceneObject(), value);
}

void InteractiveObjectBuilder::InspectorInit()
{
    Engine::SceneObject& object = GetSceneObject();
    const std::vector<Services::Goal*> goals = object.GetComponents<Services::Goal>();
    // Starts at 1 to spare the first goal: of three, those at indices 1 and 2 go. The list was
    // collected beforehand, so destroying goals does not shift the indices.
    for (std::size_t i = 1; i < goals.size(); ++i)
    {
        Engine::DestroyImmediate(*goals[i]);
    }
    DepthAlignComponent = object.GetComponent<Services::DepthAlignComponent>();
    GoalComponent = object.GetComponent<Services::Goal>();
    // Emptied first so that a repeated call does not list states twice.
    AllStates.clear();
    for (StateController::States::IState* state :
         object.GetComponentsInChildren<StateController::States::IState>(true))
    {
        AllStates.emplace_back(state);
    }
    StateControllerComponent = FindController();
    if (!StateControllerComponent)
    {
        // Also fills StateControllerComponent, so the field is set on either path.
        AddController(EStateControllerType::Forward);
    }
}

State& InteractiveObjectBuilder::AddEmptyState()
{
    State& state = AddState("empty");
    state.GetTransform().SetLocalPosition({});
    state.PathState = EStatePathStatus::Free;
    state.InteractState = EStateInteractState::NotInteractable;
    return state;
}

State& InteractiveObjectBuilder::AddSkeletonState()
{
    State& state = AddState("skeleton");
    state.PathState = EStatePathStatus::Blocked;
    state.InteractState = EStateInteractState::Interactable;
    // The skeleton sits on a child of its own, apart from the object with the state and collider.
    // No skeleton data is assigned here.
    Engine::SceneObject& content = state.GetSceneObject().CreateChild("content");
    content.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    content.AddComponent<Engine::Animation::SkeletonAnimation>();
    return state;
}

StateController::IStateController* InteractiveObjectBuilder::FindController() const
{
    return GetComponent<StateController::IStateController>();
}

void InteractiveObjectBuilder::AddController(EStateControllerType type)
{
    Engine::SceneObject& object = GetSceneObject();
    // There is no default branch: a value outside the enumeration would add nothing. Callers pass
    // either Forward or a value already checked.
    switch (type)
    {
        case EStateControllerType::Loop:
            StateControllerComponent = &object.AddComponent<StateController::LoopStateController>();
            return;
        case EStateControllerType::FSM:
            StateControllerComponent = &object.AddComponent<StateController::FSMStateController>();
            return;
        case EStateControllerType::Forward:
            StateControllerComponent = &object.AddComponent<StateController::ForwardStateController>();
            return;
    }
}

// Shared base of both kinds of state. It leaves path and interaction settings to the caller.
State& InteractiveObjectBuilder::AddState(const char* name)
{
    Engine::SceneObject& child = GetSceneObject().CreateChild(name);
    child.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    StateBuilder& builder = child.AddComponent<StateBuilder>();
    child.AddComponent<Engine::BoxCollider2D>();
    // Must come before the return, which takes the state from the builder's StateComponent and
    // expects a plain State there.
    builder.SetStateType(StateBuilder::EStateType::Simple);
    return *dynamic_cast<State*>(builder.StateComponent.Get());
}

}  // namespace Quorvane::Entities
