/*
 * Gives state actions a guarded way to run and access to the scope that injected them.
 * ExecuteGuarded goes through RunGuarded, so one failing action does not stop its caller.
 */
#include "game/entities/StateActionBase.h"

#include <string>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::Entities::StateController::Actions
{

bool StateActionBase::RunGuarded(std::string_view step, States::IState& state,
                                 const std::function<void()>& call)
{
    Engine::SceneObject& object = state.GetSceneObject();
    // The path is put together in a callable, which captures the object by reference and so must
    // not outlive this call.
    return Engine::CallGuarded(
        step,
        [&object]
        { return "a state action at " + Core::Extensions::SceneObjectExtensions::GetScenePath(object); },
        call, &object);
}

void StateActionBase::ExecuteGuarded(StateActionBase* action, States::IState& state)
{
    if (action != nullptr)
    {
        RunGuarded("Execute", state, [action, &state] { action->Execute(state); });
    }
}

std::shared_ptr<Engine::DI::IObjectResolver> StateActionBase::GetResolver() const
{
    // Null both before KeepResolver and after the scope has gone. The returned pointer keeps the
    // scope alive while the caller holds it.
    std::shared_ptr<Engine::DI::IObjectResolver> resolver = _resolver.lock();
    if (resolver == nullptr)
    {
        throw Engine::InvalidOperationException("The state action has no scope to resolve from");
    }
    return resolver;
}

}  // namespace Quorvane::Entities::StateController::Actions
