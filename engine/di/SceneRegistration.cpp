/*
 * Non-template helpers that the component registration forms call from their Create and Release
 * callbacks. Lookups return a live reference or throw ResolutionException, so those callbacks need
 * no null check of their own.
 */
#include "engine/di/SceneRegistration.h"

#include "engine/di/ResolutionException.h"
#include "engine/di/TypeName.h"

namespace Engine::DI::Detail
{

SceneObject& LiveObject(const Ref<SceneObject>& object, const std::type_info& forType)
{
    // Read when Create runs, since the object may have gone after registration.
    SceneObject* live = object.Get();
    if (live == nullptr)
    {
        throw ResolutionException("The scene object that " + TypeName(forType) +
                                  " is registered on was destroyed");
    }
    return *live;
}

SceneObject& NamedChild(SceneObject& parent, const std::string& name, const std::type_info& forType)
{
    SceneObject* child = parent.FindChild(name);
    if (child == nullptr)
    {
        throw ResolutionException("No child named '" + name + "' under '" + parent.GetName() + "' (for " +
                                  TypeName(forType) + ")");
    }
    return *child;
}

SceneObject& CreateSceneObject(const std::string& name, ENewObjectLifetime lifetime)
{
    SceneManager& scenes = Runtime::Current().GetSceneManager();
    SceneObject& object = scenes.CreateObject(name);
    // ActiveScene needs no extra step: the new object stays where CreateObject put it.
    if (lifetime == ENewObjectLifetime::KeptAcrossSceneLoads)
    {
        scenes.KeepAcrossSceneLoads(object);
    }
    return object;
}

void DestroyIfLive(const Ref<SceneObject>& object)
{
    // An unloaded scene may already have destroyed the object; the Ref then reads null and nothing
    // is destroyed twice.
    if (SceneObject* live = object.Get())
    {
        Destroy(*live);
    }
}

void ThrowNotFound(const std::type_info& type, const std::string& where)
{
    throw ResolutionException("No " + TypeName(type) + " found " + where);
}

}  // namespace Engine::DI::Detail
