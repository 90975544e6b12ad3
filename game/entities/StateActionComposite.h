#pragma once

#include <memory>
#include <vector>

#include "game/entities/StateActionBase.h"

namespace Quorvane::Entities::StateController::Actions
{

// Runs a list of actions in order; an error of one member costs only that member.
class StateActionComposite final : public StateActionBase
{
public:
    // Authored; empty entries are skipped.
    std::vector<std::shared_ptr<StateActionBase>> Actions;

    // Injects each member in order.
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Executes each member in order, each within its own guard (see RunGuarded).
    void Execute(States::IState& state) override;
};

}  // namespace Quorvane::Entities::StateController::Actions
