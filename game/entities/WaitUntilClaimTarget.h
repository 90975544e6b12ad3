#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/entities/ClaimService.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/WaitUntilConditionBase.h"

namespace Quorvane::Entities::StateController::Conditions
{

// Met once the hosting object holds a claim on one of Targets: the first target in array order
// whose current state is Claimable and that nobody else holds is claimed, and its key (GetGuid)
// goes into the hosting controller's variable "WaitUntilClaimTarget". Tried one frame after the
// start, then again at every change of a target's state and of the level's claims. Claims are not
// saved: a resumed wait claims again.
class WaitUntilClaimTarget final : public WaitUntilConditionBase
{
public:
    // The variable that receives the claimed target's key.
    static constexpr const char* VariableName = "WaitUntilClaimTarget";

    // Authored; empty entries are skipped.
    std::vector<Engine::Ref<ForwardStateController>> Targets;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void WaitUntilClaimTargetConstruct(std::shared_ptr<ClaimService> claimService);

    // `state` must be a component of the game (its coroutine runs the deferred start).
    void Initialize(States::IState& state) override;
    void Dispose() override;

private:
    Engine::Task<void> StartNextFrame(States::IState& state, std::shared_ptr<Engine::CompositeDisposable> bag,
                                      Engine::CancellationToken token);
    bool TryClaim(States::IState& state);
    void OnChange(States::IState& state);

    std::shared_ptr<ClaimService> _claimService;
    bool _isDisposed = false;
};

}  // namespace Quorvane::Entities::StateController::Conditions
