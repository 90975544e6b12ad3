#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/Runtime.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Engine::DI
{

// Registration forms for components, in the scope being configured. Each registers one component
// of class T as a singleton of the scope; with nothing else chosen it answers for T, and
// AsSelf/As choose otherwise as for services. The scope drives the component as the entry points
// it implements, injects it when it is IInjectable, and disposes it when it is disposable, like a
// service it created. Scene searches include inactive objects. A component that cannot be found
// fails the build (or the resolution) with a ResolutionException naming what was looked for.
//
// Objects the scope creates for a registration (a new object, a new template instance) belong to
// the scope: they are destroyed when it is disposed, after the component's Dispose. Found
// components and their objects stay with the scene.

// Where a new object made by RegisterComponentOnNewObject lives.
enum class ENewObjectLifetime
{
    ActiveScene,           // a root of the active scene, gone when that scene unloads
    KeptAcrossSceneLoads,  // among the objects kept across scene loads
};

namespace Detail
{

// Throw ResolutionException when the object reads none: the scene took it away before the scope
// needed it.
SceneObject& LiveObject(const Ref<SceneObject>& object, const std::type_info& forType);
// The first descendant of `parent` named `name`, depth-first; throws ResolutionException when none.
SceneObject& NamedChild(SceneObject& parent, const std::string& name, const std::type_info& forType);
// A new root object in the current runtime's scenes.
SceneObject& CreateSceneObject(const std::string& name, ENewObjectLifetime lifetime);
void DestroyIfLive(const Ref<SceneObject>& object);
[[noreturn]] void ThrowNotFound(const std::type_info& type, const std::string& where);

template <typename T>
std::shared_ptr<void> ShareComponent(T& component)
{
    // Shares the object's ownership of the component, so the scope's handle keeps its memory.
    return std::shared_ptr<T>(static_cast<Component&>(component).shared_from_this(), &component);
}

template <typename T>
Registration& AddComponentRegistration(ContainerBuilder& builder, bool createdAtBuild)
{
    static_assert(std::is_base_of_v<Component, T>, "Component registrations take Engine::Component classes");
    auto& registration = builder.Add();
    Describe<T>(registration);
    DescribeOwned<T>(registration);
    registration.CreateAtBuild = createdAtBuild || registration.CreateAtBuild;
    return registration;
}

// The object a registration created, shared by its Create and Release.
using CreatedObject = std::shared_ptr<Ref<SceneObject>>;

inline std::function<void(const std::shared_ptr<void>&)> DestroyCreated(CreatedObject created)
{
    return [created = std::move(created)](const std::shared_ptr<void>&) { DestroyIfLive(*created); };
}

}  // namespace Detail

// The first T on `root` or its descendants (the scope's own object, usually), found when the
// scope is built.
template <typename T>
RegistrationBuilder<T> RegisterComponentInHierarchy(ContainerBuilder& builder, SceneObject& root)
{
    auto& registration = Detail::AddComponentRegistration<T>(builder, true);
    registration.Create = [root = Ref<SceneObject>(&root)](IObjectResolver&, const BoundParameters&)
    {
        SceneObject& live = Detail::LiveObject(root, typeid(T));
        T* found = live.template GetComponentInChildren<T>(true);
        if (found == nullptr)
        {
            Detail::ThrowNotFound(typeid(T), "under '" + live.GetName() + "'");
        }
        return Detail::ShareComponent(*found);
    };
    return RegistrationBuilder<T>(registration);
}

// The first T in the loaded scenes (in load order, then the kept objects), found when the scope is
// built.
template <typename T>
RegistrationBuilder<T> RegisterComponentInLoadedScenes(ContainerBuilder& builder)
{
    auto& registration = Detail::AddComponentRegistration<T>(builder, true);
    registration.Create = [](IObjectResolver&, const BoundParameters&)
    {
        T* found = Runtime::Current().GetSceneManager().template FindObjectOfType<T>(true);
        if (found == nullptr)
        {
            Detail::ThrowNotFound(typeid(T), "in the loaded scenes");
        }
        return Detail::ShareComponent(*found);
    };
    return RegistrationBuilder<T>(registration);
}

// The T on the first descendant of `scopeObject` named `childName` (depth-first), added there when
// the child has none; taken when the scope is built.
template <typename T>
RegistrationBuilder<T> RegisterComponentOnNamedChild(ContainerBuilder& builder, SceneObject& scopeObject,
                                                     std::string childName)
{
    auto& registration = Detail::AddComponentRegistration<T>(builder, true);
    registration.Create = [scope = Ref<SceneObject>(&scopeObject), name = std::move(childName)](
                              IObjectResolver&, const BoundParameters&)
    {
        SceneObject& child = Detail::NamedChild(Detail::LiveObject(scope, typeid(T)), name, typeid(T));
        return Detail::ShareComponent(child.template GetOrAddComponent<T>());
    };
    return RegistrationBuilder<T>(registration);
}

// A T added to a new root object named `objectName`, made when the scope is built.
template <typename T>
RegistrationBuilder<T> RegisterComponentOnNewObject(ContainerBuilder& builder, std::string objectName,
                                                    ENewObjectLifetime lifetime)
{
    auto& registration = Detail::AddComponentRegistration<T>(builder, true);
    auto created = std::make_shared<Ref<SceneObject>>();
    registration.Create =
        [created, name = std::move(objectName), lifetime](IObjectResolver&, const BoundParameters&)
    {
        SceneObject& object = Detail::CreateSceneObject(name, lifetime);
        *created = &object;
        return Detail::ShareComponent(object.template AddComponent<T>());
    };
    registration.Release = Detail::DestroyCreated(created);
    return RegistrationBuilder<T>(registration);
}

// The first T in a new instance of a template, made by `instantiate` when T is first needed (at
// build when T is an entry point). `instantiate` returns the instance's root object, which the
// scope then owns; an instance without a T is destroyed again and fails the resolution.
template <typename T>
RegistrationBuilder<T> RegisterComponentInNewInstance(ContainerBuilder& builder,
                                                      std::function<SceneObject&()> instantiate)
{
    ENGINE_ASSERT(instantiate != nullptr, "A template registration needs a way to make the instance");
    auto& registration = Detail::AddComponentRegistration<T>(builder, false);
    auto created = std::make_shared<Ref<SceneObject>>();
    registration.Create =
        [created, instantiate = std::move(instantiate)](IObjectResolver&, const BoundParameters&)
    {
        SceneObject& instance = instantiate();
        *created = &instance;
        T* found = instance.template GetComponentInChildren<T>(true);
        if (found == nullptr)
        {
            Detail::DestroyIfLive(*created);
            Detail::ThrowNotFound(typeid(T), "in the new instance '" + instance.GetName() + "'");
        }
        return Detail::ShareComponent(*found);
    };
    registration.Release = Detail::DestroyCreated(created);
    return RegistrationBuilder<T>(registration);
}

}  // namespace Engine::DI
