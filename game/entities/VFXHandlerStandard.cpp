/*
 * Turns five events of a state into one-shot particle effects. Initialize subscribes one callback
 * per event, each tied to its own template field, and all of them end in Play, which starts the
 * effect where the object stands at that moment.
 */
#include "game/entities/VFXHandlerStandard.h"

#include <memory>

#include "engine/math/Quaternion.h"
#include "framework/effects/PositionProviders.h"
#include "game/entities/IState.h"

namespace Quorvane::Entities::StateController::Handlers
{

void VFXHandlerStandard::Initialize()
{
    auto* state = GetComponent<States::IState>();
    if (state == nullptr)
    {
        return;
    }
    // The callback holds a reference to the field, so the template is read when the event fires
    // and the handler must outlive the subscription.
    const auto play = [this](const TemplateRef& effect)
    { return [this, &effect](const auto&) { Play(effect); }; };
    RegisterDisposable(state->StateInteractStarted().Subscribe(play(InteractStart)));
    RegisterDisposable(state->StateInteractTick().Subscribe(play(InteractTick)));
    RegisterDisposable(state->StateInteractFinished().Subscribe(play(InteractFinish)));
    RegisterDisposable(state->StateEnter().Subscribe(play(StateEnter)));
    RegisterDisposable(state->StateExit().Subscribe(play(StateExit)));
}

void VFXHandlerStandard::Play(const TemplateRef& effect)
{
    const Engine::Content::Template* played = effect.Get();
    // Tested at each event, so muting needs no new subscription.
    if (IsMuted() || played == nullptr || GetVFXService() == nullptr)
    {
        return;
    }
    GetVFXService()
        ->PlayOneShot(*played, std::make_shared<Core::VFX::StaticPositionProvider>(
                                   GetSceneObject().GetTransform().GetPosition() + Offset,
                                   Engine::Quaternion::Identity()))
        .Forget();
}

}  // namespace Quorvane::Entities::StateController::Handlers
