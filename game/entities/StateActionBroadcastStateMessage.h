#pragma once

#include <memory>
#include <string>

#include "engine/bus/MessageBroker.h"
#include "game/entities/StateActionBase.h"
#include "game/entities/StateBroadcastMessage.h"

namespace Quorvane::Entities::StateController::Actions
{

// Publishes a message on the level's bus for the objects that wait for it.
class StateActionBroadcastStateMessage final : public StateActionBase
{
public:
    // Authored.
    std::string Message;

    void Inject(Engine::DI::IObjectResolver& resolver) override;

    // Throws InvalidOperationException before the injection.
    void Execute(States::IState& state) override;

private:
    std::shared_ptr<Engine::IPublisher<StateBroadcastMessage>> _publisher;
};

}  // namespace Quorvane::Entities::StateController::Actions
