/*
 * Completes the state when the input processor reports a tap on its object. Injection supplies the
 * processor and must precede Enter, which subscribes to it for the length of one visit.
 */
#include "game/entities/TapState.h"

#include <utility>

#include "engine/di/IInjectable.h"
#include "engine/scene/Ref.h"
#include "game/entities/IState.h"
#include "game/level/CoreGameInputProcessor.h"

namespace Quorvane::Entities::StateController::States
{

void TapState::Inject(Engine::DI::IObjectResolver& resolver)
{
    State::Inject(resolver);
    Engine::DI::CallConstruct(resolver, this, &TapState::TapStateConstruct);
}

void TapState::TapStateConstruct(std::shared_ptr<Services::CoreGameInputProcessor> inputProcessor)
{
    _inputProcessor = std::move(inputProcessor);
    InteractState = EStateInteractState::NotInteractable;
}

void TapState::Enter()
{
    State::Enter();
    RegisterExitDisposable(_inputProcessor->StateClicked().Subscribe(
        [this](const Engine::Ref<IState>& tapped)
        {
            const IState* state = tapped.Get();
            // Compares the objects, not the state pointers, so a tap reported for another state
            // component on the same object counts as well.
            if (state != nullptr && &state->GetSceneObject() == &GetSceneObject())
            {
                CompleteState();
            }
        }));
}

}  // namespace Quorvane::Entities::StateController::States
