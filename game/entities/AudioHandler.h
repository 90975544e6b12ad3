#pragma once

#include <memory>

#include "framework/audio/AudioService.h"
#include "game/entities/MutableHandler.h"

namespace Quorvane::Entities::StateController::Handlers
{

// The sound handler of a state: the kind the state's AudioHandlerType names plays sounds at the
// moments of the state's life.
class AudioHandler : public MutableHandler
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void AudioHandlerConstruct(std::shared_ptr<Core::Audio::AudioService> audioService);

protected:
    const std::shared_ptr<Core::Audio::AudioService>& GetAudioService() const { return _audioService; }
    // Plays `clip` once at volume 1, without waiting for it; nothing while muted or for no clip.
    void PlayAudio(const Engine::Audio::AudioClipPtr& clip);

private:
    std::shared_ptr<Core::Audio::AudioService> _audioService;
};

// Plays no sound.
class AudioHandlerNone final : public AudioHandler
{
};

}  // namespace Quorvane::Entities::StateController::Handlers
