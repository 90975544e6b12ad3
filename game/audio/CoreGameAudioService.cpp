/*
 * Plays a level's one-shot sounds through the shared audio service. Both PlayOneShot overloads,
 * and so the named Play methods of the header, end in the one that takes a token, where Mute is
 * checked.
 */
#include "game/audio/CoreGameAudioService.h"

namespace Quorvane::Services
{

CoreGameAudioService::CoreGameAudioService(std::shared_ptr<Core::Audio::AudioService> audioService,
                                           const Settings& settings)
    : _audioService(std::move(audioService))
    , _settings(settings)
{
}

void CoreGameAudioService::Install(Engine::DI::ContainerBuilder& builder, const Settings& settings)
{
    // The service names Settings among its dependencies, so the container needs this instance to
    // build it.
    builder.RegisterInstance(settings);
    builder.Register<CoreGameAudioService>().AsSelf();
}

void CoreGameAudioService::PlayOneShot(Engine::Audio::AudioClipPtr clip)
{
    // An empty token: the caller has no means to end this sound early.
    PlayOneShot(std::move(clip), Engine::CancellationToken{});
}

void CoreGameAudioService::PlayOneShot(Engine::Audio::AudioClipPtr clip, Engine::CancellationToken token)
{
    if (Mute)
    {
        return;
    }
    // The level code never waits for its sounds: the audio service keeps the play running.
    _audioService->PlayOneShot(std::move(clip), std::move(token), 1.0f).Forget();
}

}  // namespace Quorvane::Services
