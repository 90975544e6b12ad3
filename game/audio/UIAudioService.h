#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "framework/audio/AudioService.h"

namespace Quorvane::Services
{

// The two interface sounds: the click of every button and the chime of a collected item. Each
// plays its clip once at full volume through the audio service, on the sound group. Root-scope
// singleton for the whole application; main thread only.
class UIAudioService final
{
public:
    struct Settings
    {
        Engine::Audio::AudioClipPtr Click;
        Engine::Audio::AudioClipPtr CollectItem;
    };

    using Dependencies = Engine::DI::Deps<Core::Audio::AudioService, Settings>;
    UIAudioService(std::shared_ptr<Core::Audio::AudioService> audioService, const Settings& settings);

    // Registers `settings`, then the service as a singleton, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder, const Settings& settings);

    void PlayClick();
    void PlayCollectItem();

    const Settings& GetSettings() const { return _settings; }

private:
    std::shared_ptr<Core::Audio::AudioService> _audioService;
    Settings _settings;
};

}  // namespace Quorvane::Services
