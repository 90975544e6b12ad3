#pragma once

#include "game/entities/ConditionBase.h"

namespace Quorvane::Entities::StateController::States
{

// Always the same answer: a fixed branch.
class StaticCondition final : public ConditionBase
{
public:
    // Authored.
    bool Value = true;

    bool Check(IState& /*state*/, Engine::DI::IObjectResolver& /*resolver*/) override { return Value; }
};

}  // namespace Quorvane::Entities::StateController::States
