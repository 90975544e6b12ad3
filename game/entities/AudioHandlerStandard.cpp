/*
 * Subscribes one clip to each of four moments of the state, all through PlayAudio, which applies
 * the mute.
 */
#include "game/entities/AudioHandlerStandard.h"

#include "game/entities/IState.h"

namespace Quorvane::Entities::StateController::Handlers
{

void AudioHandlerStandard::Initialize()
{
    auto* state = GetComponent<States::IState>();
    if (state == nullptr)
    {
        return;
    }
    // The inner lambda keeps a reference to the clip and outlives this call, so pass only fields
    // of the handler, never a local or temporary.
    const auto play = [this](const Engine::Audio::AudioClipPtr& clip)
    { return [this, &clip](const auto&) { PlayAudio(clip); }; };
    RegisterDisposable(state->StateInteractStarted().Subscribe(play(InteractStarted)));
    RegisterDisposable(state->StateInteractTick().Subscribe(play(InteractTick)));
    RegisterDisposable(state->StateExit().Subscribe(play(StateFinished)));
    RegisterDisposable(state->StateEnter().Subscribe(play(StateEntered)));
}

}  // namespace Quorvane::Entities::StateController::Handlers
