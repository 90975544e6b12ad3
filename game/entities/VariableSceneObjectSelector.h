#pragma once

#include <string>

#include "game/entities/EStateScope.h"
#include "game/entities/IStateController.h"
#include "game/entities/TargetSceneObjectSelector.h"

namespace Quorvane::Entities::StateController::Actions
{

// Picks the interactive object whose persistent key a variable holds (a claim target a wait
// noted, for instance).
class VariableSceneObjectSelector final : public TargetSceneObjectSelector
{
public:
    // Authored: the store (the controller's or the level's) and the variable.
    EStateScope Scope = EStateScope::StateController;
    std::string VariableName = "WaitUntilClaimTarget";

    // The object of the level's controller whose key the variable holds. Throws ArgumentException
    // "Variable is empty" for an absent or empty variable and "Object not found" when no controller
    // has that key, NotImplementedException for State and ArgumentOutOfRangeException for a scope
    // outside its values.
    Engine::SceneObject* GetTarget(Engine::DI::IObjectResolver& resolver, States::IState& state) override;

    // The level's controller whose key the variable `name` of `scope` holds, with the errors of
    // GetTarget.
    static IStateController& FindController(EStateScope scope, const std::string& name,
                                            Engine::DI::IObjectResolver& resolver, States::IState& state);
};

}  // namespace Quorvane::Entities::StateController::Actions
