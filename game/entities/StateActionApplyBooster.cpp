/*
 * Passes the authored booster type and time to the level's booster controller, which Inject must
 * have supplied before Execute runs. The state itself plays no part.
 */
#include "game/entities/StateActionApplyBooster.h"

#include "engine/core/Exceptions.h"

namespace Quorvane::Entities::StateController::Actions
{

void StateActionApplyBooster::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &StateActionApplyBooster::StateActionApplyBoosterConstruct);
}

void StateActionApplyBooster::StateActionApplyBoosterConstruct(
    std::shared_ptr<Services::ICoreTimeBoosterController> boosters)
{
    _boosters = std::move(boosters);
}

void StateActionApplyBooster::Execute(States::IState& /*state*/)
{
    // Checked so that a missed injection raises a readable error instead of a null dereference.
    if (_boosters == nullptr)
    {
        throw Engine::InvalidOperationException("The booster start was not injected");
    }
    _boosters->Run(BoosterType, Timeout);
}

}  // namespace Quorvane::Entities::StateController::Actions
