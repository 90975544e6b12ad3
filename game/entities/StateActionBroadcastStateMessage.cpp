/*
 * Publishes the authored text as a StateBroadcastMessage through the publisher that Inject
 * resolves. The state is not used, so receivers get only the text.
 */
#include "game/entities/StateActionBroadcastStateMessage.h"

#include "engine/core/Exceptions.h"

namespace Quorvane::Entities::StateController::Actions
{

void StateActionBroadcastStateMessage::Inject(Engine::DI::IObjectResolver& resolver)
{
    _publisher = resolver.Resolve<Engine::IPublisher<StateBroadcastMessage>>();
}

void StateActionBroadcastStateMessage::Execute(States::IState& /*state*/)
{
    // Execute before Inject ends here with a clear error.
    if (_publisher == nullptr)
    {
        throw Engine::InvalidOperationException("The broadcast was not injected");
    }
    _publisher->Publish({Message});
}

}  // namespace Quorvane::Entities::StateController::Actions
