#pragma once

#include <cstddef>

#include "game/entities/WaitUntilCompositeCondition.h"

namespace Quorvane::Entities::StateController::Conditions
{

// Met whenever any member is met. Saves nothing.
class WaitUntilCompositeOrCondition final : public WaitUntilCompositeCondition
{
protected:
    void OnConditionMet(std::size_t /*index*/) override { InvokeOnComplete(); }
};

}  // namespace Quorvane::Entities::StateController::Conditions
