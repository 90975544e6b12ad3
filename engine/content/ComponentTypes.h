#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Engine::Content
{

// How content makes one component class: the registered data type that names it and declares its
// authored fields, and the way to add one to an object, which always goes through
// SceneObject::AddComponent (the one creation path of components).
struct ComponentType
{
    const Data::TypeInfo* Data = nullptr;
    // The component class itself: a component is of this type when its dynamic class is exactly
    // this one.
    std::type_index Class = typeid(void);
    // Adds a new component of the class to `object` and returns it.
    std::function<Component&(SceneObject& object)> Add;
    // The address the data type's member accessors take for a component of exactly this class.
    std::function<void*(Component& component)> Fields;
};

// The component classes that scene and template content may create, each tied to its registered
// data type: a name in a content file chooses one of these or nothing. Made by the application
// (and by each test) beside the type registry it extends, which must outlive it; filled at
// start-up by each layer's registration function and only read afterwards.
class ComponentTypes
{
public:
    explicit ComponentTypes(Data::TypeRegistry& registry) : _registry(registry) {}
    explicit ComponentTypes(Data::TypeRegistry&& registry) = delete;
    ComponentTypes(const ComponentTypes&) = delete;
    ComponentTypes& operator=(const ComponentTypes&) = delete;

    Data::TypeRegistry& Registry() { return _registry; }
    const Data::TypeRegistry& Registry() const { return _registry; }

    // Registers the component class T under `fullName` with the type registry and returns the
    // builder of its authored fields. Content adds a T with its no-argument construction, so T
    // must have one. Throws as TypeRegistry::Register does for a name or class already taken.
    template <class T>
    Data::TypeBuilder<T> Register(std::string fullName)
    {
        static_assert(std::is_base_of_v<Component, T>, "Component types derive from Engine::Component");
        static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                      "Content adds components through their no-argument construction");
        Data::TypeBuilder<T> builder = _registry.Register<T>(std::move(fullName));
        ComponentType& type = _byType[typeid(T)];
        type.Data = _registry.Find<T>();
        type.Class = typeid(T);
        type.Add = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
        type.Fields = [](Component& component) -> void* { return static_cast<T*>(&component); };
        _byName.emplace(type.Data->FullName(), &type);
        return builder;
    }

    // The entry of a component's exact class, or null when the class is not registered here.
    const ComponentType* Find(std::type_index type) const;
    // The entry registered under a full name ("Game.WorkerView"), or null.
    const ComponentType* FindByName(std::string_view fullName) const;

private:
    Data::TypeRegistry& _registry;
    // Map nodes never move, so the name index can point into it.
    std::map<std::type_index, ComponentType> _byType;
    std::map<std::string, const ComponentType*, std::less<>> _byName;
};

// Registers the component class T for content: RegisterComponent<Spinner>(types, "Game.Spinner")
// .Field("Speed", &Spinner::Speed).
template <class T>
Data::TypeBuilder<T> RegisterComponent(ComponentTypes& types, std::string fullName)
{
    return types.Register<T>(std::move(fullName));
}

}  // namespace Engine::Content
