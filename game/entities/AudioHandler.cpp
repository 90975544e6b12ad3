/*
 * Obtains the audio service by injection and gives derived handlers one guarded way to play a
 * clip.
 */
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

void AudioHandler::PlayAudio(const Engine::Audio::AudioClipPtr& clip)
{
    // A handler that was not injected has no service and stays silent; the mute affects only new
    // sounds, not one already started.
    if (IsMuted() || clip == nullptr || _audioService == nullptr)
    {
        return;
    }
    _audioService->PlayOneShot(clip, 1.0f).Forget();
}

}  // namespace Quorvane::Entities::StateController::Handlers
