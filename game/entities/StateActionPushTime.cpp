/*
 * Takes the time service from the resolver at injection and, on each run, hands it the authored
 * seconds; the state passed in plays no part.
 */
#include "game/entities/StateActionPushTime.h"

#include "engine/core/Exceptions.h"

namespace Quorvane::Entities::StateController::Actions
{

void StateActionPushTime::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &StateActionPushTime::StateActionPushTimeConstruct);
}

void StateActionPushTime::StateActionPushTimeConstruct(std::shared_ptr<Services::TimeService> timeService)
{
    _timeService = std::move(timeService);
}

void StateActionPushTime::Execute(States::IState& /*state*/)
{
    // Without this check, a run ahead of the injection would go through a null pointer.
    if (_timeService == nullptr)
    {
        throw Engine::InvalidOperationException("The time push was not injected");
    }
    _timeService->PushAdditionalTime(Seconds);
}

}  // namespace Quorvane::Entities::StateController::Actions
