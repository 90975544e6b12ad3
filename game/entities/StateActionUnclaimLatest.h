#pragma once

#include <memory>

#include "game/entities/ClaimService.h"
#include "game/entities/StateActionBase.h"

namespace Quorvane::Entities::StateController::Actions
{

// Releases the latest claim the state's interactive object holds.
class StateActionUnclaimLatest final : public StateActionBase
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void StateActionUnclaimLatestConstruct(std::shared_ptr<ClaimService> claimService);

    // Throws InvalidOperationException before the injection and for a state without a controller.
    void Execute(States::IState& state) override;

private:
    std::shared_ptr<ClaimService> _claimService;
};

}  // namespace Quorvane::Entities::StateController::Actions
