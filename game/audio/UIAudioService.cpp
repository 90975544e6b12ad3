#include "game/audio/UIAudioService.h"

namespace Quorvane::Services
{

UIAudioService::UIAudioService(std::shared_ptr<Core::Audio::AudioService> audioService,
                               const Settings& settings)
    : _audioService(std::move(audioService))
    , _settings(settings)
{
}

void UIAudioService::Install(Engine::DI::ContainerBuilder& builder, const Settings& settings)
{
    builder.RegisterInstance(settings);
    builder.Register<UIAudioService>().AsSelf();
}

void UIAudioService::PlayClick()
{
    // Nobody waits for an interface sound: the audio service keeps the play running.
    _audioService->PlayOneShot(_settings.Click, 1.0f).Forget();
}

void UIAudioService::PlayCollectItem()
{
    _audioService->PlayOneShot(_settings.CollectItem, 1.0f).Forget();
}

}  // namespace Quorvane::Services
