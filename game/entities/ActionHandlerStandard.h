#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "game/entities/ActionHandler.h"
#include "game/entities/IState.h"
#include "game/entities/StateActionBase.h"

namespace Quorvane::Entities::StateController::Handlers
{

// Runs one action when its state is entered, one when it is left and one when a worker starts
// working on it. Each action runs within its own guard: an error is logged with the state's scene
// path and the state's transition goes on. Nothing runs while muted.
class ActionHandlerStandard final : public ActionHandler
{
public:
    // Authored; each may be empty.
    std::shared_ptr<Actions::StateActionBase> StateEnter;
    std::shared_ptr<Actions::StateActionBase> StateExit;
    std::shared_ptr<Actions::StateActionBase> InteractStarted;

    // Follows the state on the same object (without one the handler stays inert), injects the
    // actions and, when the state is entered already, runs the enter action now.
    void Initialize() override;

private:
    void Run(const std::shared_ptr<Actions::StateActionBase>& action);

    Engine::Ref<States::IState> _state;
};

}  // namespace Quorvane::Entities::StateController::Handlers
