#pragma once

#include "engine/audio/AudioClip.h"
#include "game/entities/AudioHandler.h"

namespace Quorvane::Entities::StateController::Handlers
{

// Plays a clip once when the state on the same object is entered, when work on it starts, at each
// work hit and when the state is left; an empty clip is silent for its moment.
class AudioHandlerStandard final : public AudioHandler
{
public:
    // Authored; each may be empty.
    Engine::Audio::AudioClipPtr InteractStarted;
    Engine::Audio::AudioClipPtr InteractTick;
    Engine::Audio::AudioClipPtr StateEntered;
    Engine::Audio::AudioClipPtr StateFinished;

    // Follows the state on the same object until the handler is disposed; without a state there
    // it does nothing.
    void Initialize() override;
};

}  // namespace Quorvane::Entities::StateController::Handlers
