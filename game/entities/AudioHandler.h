#pragma once

#include <memory>

#include "engine/di/EntryPoints.h"
#include "engine/di/IInjectable.h"
#include "framework/audio/AudioService.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"

namespace Quorvane::Entities::StateController::Handlers
{

// The sound handler of a state, on the state's own object: the kind the state's AudioHandlerType
// names plays sounds at the moments of the state's life. While its controller restores a saved
// level it is muted, so that entering the saved state again is silent. Injected and initialised by
// the level scope's scene injector.
class AudioHandler : public Core::CoreComponent,
                     public Core::IAutoInject,
                     public Engine::DI::IInjectable,
                     public Engine::DI::IInitializable
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void AudioHandlerConstruct(std::shared_ptr<Core::Audio::AudioService> audioService);
    // Nothing here; a kind follows its state from here.
    void Initialize() override {}

    bool IsMuted() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }

protected:
    const std::shared_ptr<Core::Audio::AudioService>& GetAudioService() const { return _audioService; }

private:
    std::shared_ptr<Core::Audio::AudioService> _audioService;
    bool _mute = false;
};

// Plays no sound.
class AudioHandlerNone final : public AudioHandler
{
};

}  // namespace Quorvane::Entities::StateController::Handlers
