#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/StateActionBase.h"

namespace Quorvane::Entities::StateController::Actions
{

// Moves another interactive object's controller to one of its states, then lets it check its goal.
class StateActionSetStateControllerState final : public StateActionBase
{
public:
    // Authored.
    Engine::Ref<ForwardStateController> Target;
    std::int32_t TargetStateIndex = 0;

    // LoadState, then CheckGoalCompletion, on the target. Throws ArgumentNullException without a
    // target.
    void Execute(States::IState& state) override;
};

}  // namespace Quorvane::Entities::StateController::Actions
