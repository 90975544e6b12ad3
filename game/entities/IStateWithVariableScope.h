#pragma once

#include "game/entities/IState.h"
#include "game/entities/VariableScope.h"

namespace Quorvane::Entities::StateController::States
{

// A state with a variable store of its own, beside its controller's.
class IStateWithVariableScope : public virtual IState
{
public:
    virtual VariableScope& GetScope() = 0;
};

}  // namespace Quorvane::Entities::StateController::States
