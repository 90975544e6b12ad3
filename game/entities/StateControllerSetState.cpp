/*
 * Passes an authored state index from an animation graph to an object's state controller. OnEnter
 * resolves the path to an object, searches it and its children for a controller, sets the state
 * and finishes; a failed lookup returns before Finish.
 */
#include "game/entities/StateControllerSetState.h"

#include <optional>

#include "engine/content/ObjectPath.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"
#include "game/entities/IStateController.h"

namespace Quorvane::Entities::StateController
{
namespace
{

// The object `path` names from `owner`, within the owner's scene; null when it names none.
Engine::SceneObject* FindTarget(Engine::SceneObject& owner, const std::string& path)
{
    if (path.empty())
    {
        return &owner;
    }
    // Resolving needs the scene's root objects, so an owner outside a scene has no target unless
    // the path is empty.
    const Engine::Scene* scene = owner.GetScene();
    if (scene == nullptr)
    {
        return nullptr;
    }
    // Required by Resolve but not passed on: the caller gets null and logs its own message.
    std::string error;
    const std::optional<Engine::Content::ObjectPath::Target> target =
        Engine::Content::ObjectPath::Resolve(path, owner, scene->GetRootObjects(), error);
    return target ? target->Object : nullptr;
}

}  // namespace

void StateControllerSetState::OnEnter()
{
    Engine::SceneObject& owner = GetOwner();
    Engine::SceneObject* target = FindTarget(owner, StateController);
    if (target == nullptr)
    {
        Logging::Log::Error("State controller is not setted in fsm: " +
                            Core::Extensions::SceneObjectExtensions::GetScenePath(owner));
        return;
    }
    IStateController* controller = target->GetComponentInChildren<IStateController>(true);
    if (controller == nullptr)
    {
        Logging::Log::Error("State controller is not founded in fsm: " +
                            Core::Extensions::SceneObjectExtensions::GetScenePath(owner));
        return;
    }
    controller->SetState(StateIndex);
    // Comes after SetState, so the new state is already requested when the action reports its end.
    Finish();
}

}  // namespace Quorvane::Entities::StateController
