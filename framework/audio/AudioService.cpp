/*
 * Plays sounds on pooled sources and mutes everything through the listener's volume. A play spawns
 * a controller, awaits it in a task bound to the service by Run, and despawns it when the wait
 * ends. The enabled and focused flags are kept apart and combined in one place, so a change to
 * either leaves the other intact.
 */
#include "framework/audio/AudioService.h"

namespace Quorvane::Core::Audio
{

AudioService::AudioService(std::shared_ptr<AudioPlayablePool> pool, const Settings& settings,
                           std::shared_ptr<FocusHandler::ApplicationFocusHandler> focusHandler,
                           std::shared_ptr<Engine::Audio::AudioListener> listener)
    : _pool(std::move(pool))
    , _settings(settings)
    , _focusHandler(std::move(focusHandler))
    , _listener(std::move(listener))
{
}

void AudioService::Install(Engine::DI::ContainerBuilder& builder, const Settings& settings)
{
    builder.RegisterInstance(settings);
    builder.Register<AudioPlayableFactory>().AsSelf();
    builder.Register<AudioPlayablePool>().AsSelf();
    builder.Register<AudioService>().AsSelf();
}

void AudioService::Initialize()
{
    // The subscription hands over the current value at once, which applies the rule now.
    RegisterDisposable(_focusHandler->IsFocused().Subscribe(
        [this](bool focused)
        {
            _isFocused = focused;
            ApplyMasterVolume();
        }));
}

Engine::Task<void> AudioService::PlayOneShot(Engine::Audio::AudioClipPtr clip, float volume)
{
    return PlayOneShot(std::move(clip), Engine::CancellationToken{}, volume);
}

Engine::Task<void> AudioService::PlayOneShot(Engine::Audio::AudioClipPtr clip,
                                             Engine::CancellationToken token, float volume)
{
    // The source is taken before the task is made, and the lambda's shared pointer keeps the
    // controller alive while the play runs.
    auto controller = _pool->Spawn({std::move(clip), PlayAudioMode::OneShot, _settings.SoundMixer, volume});
    return Run([this, controller](Engine::CancellationToken bound) { return RunOneShot(controller, bound); },
               std::move(token));
}

Engine::Task<void> AudioService::RunOneShot(std::shared_ptr<AudioPlayableController> controller,
                                            Engine::CancellationToken token)
{
    // A play that ends cancelled leaves here, skipping the despawn: its source is gone or the
    // runtime is ending.
    co_await controller->Play(token);
    // Also reached when the token is cancelled, since Play's wait then ends normally. Play leaves
    // the source running in that case, so the despawn is what silences a sound cut short.
    _pool->Despawn(controller);
}

Engine::CancellationTokenSource AudioService::PlayLoop(Engine::Audio::AudioClipPtr clip)
{
    Engine::CancellationTokenSource source;
    auto controller = _pool->Spawn({std::move(clip), PlayAudioMode::Loop, _settings.SoundMixer, 1.0f});
    // No one awaits a loop, so the task is forgotten; the returned source is the caller's means of
    // ending it.
    Run([this, controller](Engine::CancellationToken bound) { return RunLoop(controller, bound); },
        source.Token())
        .Forget();
    return source;
}

Engine::Task<void> AudioService::RunLoop(std::shared_ptr<AudioPlayableController> controller,
                                         Engine::CancellationToken token)
{
    // A looping clip does not finish by itself, so this normally returns after cancellation, with
    // the source already stopped. With an empty clip nothing plays and the wait ends by itself.
    co_await controller->PlayWithCancellationToken(token);
    _pool->Despawn(controller);
}

std::shared_ptr<AudioPlayableController> AudioService::GetMusicSource()
{
    // Spawned without a clip, which the holder supplies through SetClip before playing. No despawn
    // follows here, so the source stays out of the pool.
    return _pool->Spawn({nullptr, PlayAudioMode::OneShot, _settings.MusicMixer, 1.0f});
}

void AudioService::Enable()
{
    _isEnabled = true;
    ApplyMasterVolume();
}

void AudioService::Disable()
{
    _isEnabled = false;
    ApplyMasterVolume();
}

void AudioService::CheckFocusedAndEnabled()
{
    ApplyMasterVolume();
}

void AudioService::ApplyMasterVolume()
{
    // Either flag alone mutes: enabling sound while the application is unfocused still gives 0,
    // and the volume becomes 1 when focus returns.
    _listener->SetVolume(_isEnabled && _isFocused ? 1.0f : 0.0f);
}

}  // namespace Quorvane::Core::Audio
