/*
 * Asks the claim service, kept from the injection, to release the latest claim of one holder,
 * which is the object of the state's controller and not the state's own object.
 */
#include "game/entities/StateActionUnclaimLatest.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/StateScopes.h"

namespace Quorvane::Entities::StateController::Actions
{

void StateActionUnclaimLatest::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &StateActionUnclaimLatest::StateActionUnclaimLatestConstruct);
}

void StateActionUnclaimLatest::StateActionUnclaimLatestConstruct(std::shared_ptr<ClaimService> claimService)
{
    _claimService = std::move(claimService);
}

// Each run makes one release call, so giving back two claims takes two runs; the call's result is
// dropped.
void StateActionUnclaimLatest::Execute(States::IState& state)
{
    if (_claimService == nullptr)
    {
        throw Engine::InvalidOperationException("The claim release was not injected");
    }
    (void)_claimService->ReleaseLatestClaim(StateScopes::ControllerOf(state).GetSceneObject());
}

}  // namespace Quorvane::Entities::StateController::Actions
