#pragma once

#include <cstdint>
#include <string>

#include "game/entities/ConditionBase.h"
#include "game/entities/EStateScope.h"

namespace Quorvane::Entities::StateController::States
{

// Counts the visits of its GoTo state in a variable and answers true once there were more than
// CounterValue of them: with the defaults the first visit is false and every later one true.
class CounterCondition final : public ConditionBase
{
public:
    // Authored: the store, the variable and the visits answered false.
    EStateScope stateScope = EStateScope::StateController;
    std::string VariableName = "counter";
    std::int32_t CounterValue = 1;

    // Stores GetCount + 1 (staying at the 32-bit limit once it reaches it) and answers whether
    // CounterValue is below it.
    bool Check(IState& state, Engine::DI::IObjectResolver& resolver) override;

    // The visits counted so far in the store stateScope names for `state`: its variable read as an
    // integer, 0 when absent or no integer. Throws as StateScopes::Get does for the store.
    std::int32_t GetCount(IState& state, Engine::DI::IObjectResolver& resolver) const;
};

}  // namespace Quorvane::Entities::StateController::States
