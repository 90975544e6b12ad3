/*
 * Asks the claim service, kept from the injection, to release claims by source, the source being
 * the object of the state's controller and not the state's own object.
 */
#include "game/entities/StateActionUnclaimAll.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/StateScopes.h"

namespace Quorvane::Entities::StateController::Actions
{

void StateActionUnclaimAll::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &StateActionUnclaimAll::StateActionUnclaimAllConstruct);
}

void StateActionUnclaimAll::StateActionUnclaimAllConstruct(std::shared_ptr<ClaimService> claimService)
{
    _claimService = std::move(claimService);
}

void StateActionUnclaimAll::Execute(States::IState& state)
{
    // The service is checked before the controller is looked up. What the release returns is
    // dropped, so the caller learns nothing of it.
    if (_claimService == nullptr)
    {
        throw Engine::InvalidOperationException("The claim release was not injected");
    }
    (void)_claimService->ReleaseAllBySource(StateScopes::ControllerOf(state).GetSceneObject());
}

}  // namespace Quorvane::Entities::StateController::Actions
