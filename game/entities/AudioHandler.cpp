#include "game/entities/AudioHandler.h"

namespace Quorvane::Entities::StateController::Handlers
{

void AudioHandler::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &AudioHandler::AudioHandlerConstruct);
}

void AudioHandler::AudioHandlerConstruct(std::shared_ptr<Core::Audio::AudioService> audioService)
{
    _audioService = std::move(audioService);
}

}  // namespace Quorvane::Entities::StateController::Handlers
