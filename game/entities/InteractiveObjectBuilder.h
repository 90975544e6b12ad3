#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Quorvane::Services
{
class DepthAlignComponent;
class Goal;
}  // namespace Quorvane::Services

namespace Quorvane::Entities
{

namespace StateController
{
class IStateController;
namespace States
{
class IState;
class State;
}  // namespace States
}  // namespace StateController

// Assembles an interactive object on the object it sits on, for content tooling and for code that
// builds objects: the kind of its state controller, its goal and depth-align components, and new
// state children. Every change takes effect at once; main thread only.
class InteractiveObjectBuilder final : public Engine::Component
{
public:
    // The kinds of state controllers. Stored as 32-bit integers.
    enum class EStateControllerType : std::int32_t
    {
        Forward = 0,
        Loop = 1,
        FSM = 2,
    };

    // What InspectorInit and the toggles found or made; none where the object has none.
    Engine::Ref<Services::DepthAlignComponent> DepthAlignComponent;
    Engine::Ref<Services::Goal> GoalComponent;
    // Every state under the object, inactive included, in scene order.
    std::vector<Engine::Ref<StateController::States::IState>> AllStates;
    Engine::Ref<StateController::IStateController> StateControllerComponent;

    // The kind of the object's controller: Loop, FSM, or Forward for any other forward controller.
    // A forward controller is added first when the object has none. Throws NotImplementedException
    // for a controller of another kind.
    EStateControllerType StateControllerType();
    // Destroys the object's controller at once and adds one of kind `value`. Throws
    // ArgumentOutOfRangeException naming "value" for a value outside the enumeration, changing
    // nothing.
    void SetStateControllerType(EStateControllerType value);

    // The object carries a Goal.
    bool GoalComponentToggle() const;
    // True adds a Goal when the object has none; false destroys the object's Goal at once and
    // forgets it.
    void SetGoalComponentToggle(bool value);
    // The object carries a depth-align component.
    bool DepthAlignComponentToggle() const;
    // The same for the depth-align component.
    void SetDepthAlignComponentToggle(bool value);

    // Destroys every Goal of the object but the first, fills the fields above, and adds a forward
    // controller when the object has none.
    void InspectorInit();

    // A new last child "empty" at local position zero and scale one, with a state builder, a 2D box
    // collider and a plain State that is Free and NotInteractable; returns that state.
    StateController::States::State& AddEmptyState();
    // A new last child "skeleton" at scale one, with a state builder, a 2D box collider and a plain
    // State that is Blocked and Interactable, and under it a child "content" at scale one carrying
    // a skeletal animation; returns that state.
    StateController::States::State& AddSkeletonState();

private:
    StateController::IStateController* FindController() const;
    // The controller of kind `type` on the object, remembered.
    void AddController(EStateControllerType type);
    // A new last child `name` at scale one with a state builder, a 2D box collider and a plain
    // State.
    StateController::States::State& AddState(const char* name);
};

}  // namespace Quorvane::Entities
