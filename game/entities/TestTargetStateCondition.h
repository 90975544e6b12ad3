#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "game/entities/ConditionBase.h"
#include "game/entities/ForwardStateController.h"

namespace Quorvane::Entities::StateController::States
{

// Asks where another interactive object stands.
class TestTargetStateCondition final : public ConditionBase
{
public:
    // Authored.
    Engine::Ref<ForwardStateController> TargetController;
    std::int32_t StateIndex = 0;

    // TargetController's current state index is StateIndex. Throws ArgumentNullException without a
    // target.
    bool Check(IState& state, Engine::DI::IObjectResolver& resolver) override;
};

}  // namespace Quorvane::Entities::StateController::States
