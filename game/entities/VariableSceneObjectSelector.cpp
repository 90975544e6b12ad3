/*
 * Finds a scene object in two steps: a variable's text is taken as a persistent key, and
 * ObjectService looks up the controller with that key. GetTarget only unwraps the result of the
 * static FindController, so a failed lookup reaches its caller as an exception and not as null.
 */
#include "game/entities/VariableSceneObjectSelector.h"

#include "engine/core/Exceptions.h"
#include "game/entities/ObjectService.h"
#include "game/entities/StateScopes.h"

namespace Quorvane::Entities::StateController::Actions
{

Engine::SceneObject* VariableSceneObjectSelector::GetTarget(Engine::DI::IObjectResolver& resolver,
                                                            States::IState& state)
{
    return &FindController(Scope, VariableName, resolver, state).GetSceneObject();
}

IStateController& VariableSceneObjectSelector::FindController(EStateScope scope, const std::string& name,
                                                              Engine::DI::IObjectResolver& resolver,
                                                              States::IState& state)
{
    // The empty default makes an absent variable look like an empty one, so one check covers both.
    const std::string guid = StateScopes::GetShared(scope, state, resolver).GetString(name, {});
    if (guid.empty())
    {
        throw Engine::ArgumentException("Variable is empty");
    }
    IStateController* controller = resolver.Resolve<ObjectService>()->FindByGuid(guid);
    if (controller == nullptr)
    {
        throw Engine::ArgumentException("Object not found");
    }
    return *controller;
}

}  // namespace Quorvane::Entities::StateController::Actions
