#pragma once

#include <string>

#include "game/entities/EStateScope.h"
#include "game/entities/StateActionBase.h"

namespace Quorvane::Entities::StateController::Actions
{

// Counts a variable up by one: its text read as an integer (0 when absent or not an integer),
// plus one, stored back as text. The count stays at the 32-bit limit once it reaches it.
class StateActionIncreaseCounter final : public StateActionBase
{
public:
    // Authored: the store and the variable.
    EStateScope stateScope = EStateScope::State;
    std::string VariableName = "counter";

    void Inject(Engine::DI::IObjectResolver& resolver) override { KeepResolver(resolver); }

    // At State scope a state without a store of its own is logged at Error ("Can't get local scope
    // of state: " and the state object's scene key) and nothing is counted. Throws
    // ArgumentOutOfRangeException for a scope outside its values.
    void Execute(States::IState& state) override;
};

}  // namespace Quorvane::Entities::StateController::Actions
