/*
 * Finds level objects by searching the loaded scenes afresh at each call, so a result reflects
 * what is loaded and active at that moment. The pointers returned belong to the scene, not to the
 * service. Callers must handle null, which means nothing matched.
 */
#include "game/entities/LevelContextService.h"

#include "engine/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Quorvane::Entities
{
namespace
{

constexpr const char* StartObjectTag = "Respawn";

Engine::SceneObject* FindActiveTagged(Engine::SceneObject& object)
{
    // An inactive object hides its whole subtree.
    if (!object.IsActiveInHierarchy())
    {
        return nullptr;
    }
    // Tested before the children, so a tagged parent wins over a tagged child, and a match deep
    // under the first child wins over the second child itself.
    if (object.CompareTag(StartObjectTag))
    {
        return &object;
    }
    for (Engine::SceneObject* child : object.GetChildren())
    {
        if (Engine::SceneObject* found = FindActiveTagged(*child))
        {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void LevelContextService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<LevelContextService>().AsSelf();
}

Engine::SceneObject* LevelContextService::GetStartObject() const
{
    for (Engine::Scene* scene : Engine::Runtime::Current().GetSceneManager().GetLoadedScenes())
    {
        for (Engine::SceneObject* root : scene->GetRootObjects())
        {
            if (Engine::SceneObject* found = FindActiveTagged(*root))
            {
                return found;
            }
        }
    }
    return nullptr;
}

Engine::SceneObject* LevelContextService::GetWorkerObject(Services::EWorkerType type) const
{
    for (Services::Worker* worker :
         Engine::Runtime::Current().GetSceneManager().FindObjectsOfType<Services::Worker>())
    {
        // With several workers of one type, the one the scene manager lists first is returned.
        if (worker->Type == type)
        {
            return &worker->GetSceneObject();
        }
    }
    return nullptr;
}

}  // namespace Quorvane::Entities
