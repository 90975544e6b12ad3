#pragma once

#include <string>

#include "engine/di/IObjectResolver.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/EStateScope.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"

namespace Quorvane::Entities::StateController::States
{

// Where a move state sends its object, authored inside the state: a world point, and the
// controller (if any) whose current state completes when the object arrives.
class MoveStateTargetSelector
{
public:
    virtual ~MoveStateTargetSelector() = default;

    // The zero vector here.
    virtual Engine::Vector3 GetTargetPosition(Engine::DI::IObjectResolver& resolver, IState& state);
    // None here.
    virtual IStateController* GetTargetController(Engine::DI::IObjectResolver& resolver, IState& state);

protected:
    // The position of the way point that holds `target`, else of the way point nearest to it; the
    // object's own position in a graph without way points.
    static Engine::Vector3 WayPointPositionOf(Engine::DI::IObjectResolver& resolver,
                                              Engine::SceneObject& target);
};

// Goes to an object set by the designer.
class MoveStateTargetSceneObjectSelector final : public MoveStateTargetSelector
{
public:
    Engine::Ref<Engine::SceneObject> Target;

    // The way point rule applied to Target. Throws ArgumentException "Target is not set" without
    // one.
    Engine::Vector3 GetTargetPosition(Engine::DI::IObjectResolver& resolver, IState& state) override;
    // The controller on Target itself, or none.
    IStateController* GetTargetController(Engine::DI::IObjectResolver& resolver, IState& state) override;
};

// Goes to the controller whose persistent key a variable holds (the claim a wait noted).
class MoveStateTargetSelectorByGuid final : public MoveStateTargetSelector
{
public:
    EStateScope Scope = EStateScope::StateController;
    std::string VariableName = "WaitUntilClaimTarget";

    // The way point rule applied to the controller's object; the errors of GetTargetController.
    Engine::Vector3 GetTargetPosition(Engine::DI::IObjectResolver& resolver, IState& state) override;
    // Throws ArgumentException "Variable is empty" for an absent or empty variable and "Object not
    // found" when no controller has that key, NotImplementedException for State and
    // ArgumentOutOfRangeException for a scope outside its values.
    IStateController* GetTargetController(Engine::DI::IObjectResolver& resolver, IState& state) override;
};

}  // namespace Quorvane::Entities::StateController::States
