/*
 * Links the moments of a state to authored actions. Initialize subscribes, injects the actions and
 * only then catches up with an earlier entry; Run checks the mute each time.
 */
#include "game/entities/ActionHandlerStandard.h"

namespace Quorvane::Entities::StateController::Handlers
{

void ActionHandlerStandard::Initialize()
{
    _state = GetComponent<States::IState>();
    if (!_state)
    {
        return;
    }
    // The lambda reads the field when the moment comes, so an action assigned after Initialize
    // would run without the injection below.
    RegisterDisposable(_state->StateEnter().Subscribe([this](const Engine::Unit&) { Run(StateEnter); }));
    RegisterDisposable(_state->StateExit().Subscribe([this](const Engine::Unit&) { Run(StateExit); }));
    RegisterDisposable(_state->StateInteractStarted().Subscribe([this](const States::InteractData&)
                                                                { Run(InteractStarted); }));
    if (const auto resolver = GetResolver())
    {
        for (const auto* action : {&StateEnter, &StateExit, &InteractStarted})
        {
            if (*action != nullptr)
            {
                // One guard per action, so a failed injection does not keep the others from
                // theirs.
                Actions::StateActionBase::RunGuarded("Inject", *_state,
                                                     [&] { (*action)->Inject(*resolver); });
            }
        }
    }
    // Must follow the injection, or the enter action would run without its dependencies.
    if (_state->IsEntered())
    {
        Run(StateEnter);
    }
}

void ActionHandlerStandard::Run(const std::shared_ptr<Actions::StateActionBase>& action)
{
    if (!IsMuted() && _state)
    {
        Actions::StateActionBase::ExecuteGuarded(action.get(), *_state);
    }
}

}  // namespace Quorvane::Entities::StateController::Handlers
