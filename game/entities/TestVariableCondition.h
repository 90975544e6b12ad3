#pragma once

#include <string>

#include "game/entities/ConditionBase.h"
#include "game/entities/EStateScope.h"

namespace Quorvane::Entities::StateController::States
{

// Compares a variable's text with an authored text.
class TestVariableCondition final : public ConditionBase
{
public:
    // Authored: the store, the variable and the text it must hold.
    EStateScope stateScope = EStateScope::StateController;
    std::string VariableName;
    std::string Value;

    // The variable's text (empty when it is absent) equals Value exactly. Throws as
    // StateScopes::Get does for the store.
    bool Check(IState& state, Engine::DI::IObjectResolver& resolver) override;
};

}  // namespace Quorvane::Entities::StateController::States
