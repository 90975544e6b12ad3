#include "game/entities/JumpHandler.h"

#include "game/entities/IState.h"

namespace Quorvane::Entities::StateController::Handlers
{

void JumpHandler::Initialize()
{
    auto* state = GetComponent<States::IState>();
    if (state == nullptr)
    {
        return;
    }
    RegisterDisposable(state->StateExit().Subscribe([this](const Engine::Unit&) { OnFinish(); }));
    const auto bounce = [this](const auto&) { Jump(); };
    if (JumpWhenRequireAttention)
    {
        RegisterDisposable(state->StateRequireAttention().Subscribe(bounce));
    }
    if (JumpWhenTaskStarted)
    {
        RegisterDisposable(state->StateTaskStarted().Subscribe(bounce));
    }
    if (JumpWhenInteractStarted)
    {
        RegisterDisposable(state->StateInteractStarted().Subscribe(bounce));
    }
    if (JumpWhenInteractProcessed)
    {
        RegisterDisposable(state->StateInteractTick().Subscribe(bounce));
    }
    if (JumpWhenStateEntered)
    {
        RegisterDisposable(state->StateEnter().Subscribe(bounce));
    }
}

}  // namespace Quorvane::Entities::StateController::Handlers
