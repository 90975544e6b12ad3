#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/di/IInjectable.h"
#include "game/entities/IState.h"

namespace Quorvane::Entities::StateController::Actions
{

// A small designer-built action a state runs at a moment of its life (entered, left, a worker
// starting work on it), authored inside the state's action handler. Main thread only.
class StateActionBase : public Engine::DI::IInjectable
{
public:
    // Does the action for `state`, the state of the handler that holds it; nothing here.
    virtual void Execute(States::IState& /*state*/) {}
    // Nothing to inject here; kinds that use services take them from `resolver`.
    void Inject(Engine::DI::IObjectResolver& /*resolver*/) override {}

    // Runs `call` (a step of an action for `state`: "Execute", "Inject") so that an error it raises
    // costs only that step: the error is logged at Error with the state's scene path and its
    // message, and the caller goes on. Answers whether the step returned normally.
    static bool RunGuarded(std::string_view step, States::IState& state, const std::function<void()>& call);
    // Executes `action` on `state` within RunGuarded; an empty action is skipped.
    static void ExecuteGuarded(StateActionBase* action, States::IState& state);

protected:
    // Keeps the scope that injects the action, for services looked up as the action runs.
    void KeepResolver(Engine::DI::IObjectResolver& resolver) { _resolver = resolver.weak_from_this(); }
    // The kept scope. Throws InvalidOperationException before the injection or once the scope is
    // gone.
    std::shared_ptr<Engine::DI::IObjectResolver> GetResolver() const;

private:
    // Weak: an action must not keep its level's scope.
    std::weak_ptr<Engine::DI::IObjectResolver> _resolver;
};

}  // namespace Quorvane::Entities::StateController::Actions
