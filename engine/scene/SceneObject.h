#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Cancellation.h"

namespace Engine
{

class Scene;
class SceneManager;

// A node of the scene graph: a named object with a transform, components, and an ordered list of
// children. Ownership runs down the tree: a scene owns its root objects and each object owns its
// children and its components, all through std::shared_ptr; everything else holds an object
// through Engine::Ref<SceneObject> (or a strong reference when it must keep the memory). Objects
// are created by SceneManager::CreateObject, Scene::CreateObject or CreateChild, never directly.
//
// Destruction (SceneManager::Destroy or Engine::Destroy) marks the object and its whole subtree
// destroyed at once: from then on every query, child list, sibling index and root list skips them
// and every Ref to them reads none. The destroy hooks run and the tree lets go of them at the end of
// the frame; an object whose memory is still held elsewhere stays readable but inert, outside any
// scene. Changing a destroyed object's hierarchy or adding components to it is an invalid
// operation.
//
// Queries accept a concrete component class or any interface the components implement and always
// skip destroyed components. A final class is matched by the exact class each component was
// created as, anything else through dynamic_cast. "Depth-first" means pre-order: the object
// itself, then each child's subtree in sibling order. Without `includeInactive`, objects that are
// inactive in the hierarchy are skipped together with their subtrees. The returned pointers are
// valid until the component is released (at the end of the frame it is destroyed in); keep a Ref to
// hold on to one longer.
class SceneObject final : public Object, public std::enable_shared_from_this<SceneObject>
{
public:
    class ConstructionKey
    {
        ConstructionKey() = default;
        friend class SceneManager;
    };
    SceneObject(ConstructionKey, SceneManager& manager, std::string name);
    ~SceneObject() override;

    // Names are kept verbatim and compared case-sensitively.
    std::string GetName() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    bool IsDestroyed() const override { return _destroyed; }

    // The tag defaults to "Untagged" and the layer to 0.
    const std::string& GetTag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int GetLayer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // The object's own flag, whatever its parents.
    bool IsActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    // Changes the own flag; nothing happens when it already has this value. When the object's state
    // in the hierarchy changes, its components and those of its descendants get their Awake,
    // OnEnable or OnDisable calls before SetActive returns.
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    // Null for a root.
    SceneObject* GetParent() const { return _parent; }
    // "/Level/Props/Tree": the names from the object's root down to it, for logs and messages;
    // never a key (names need not be unique).
    std::string GetScenePath() const;
    // Moves the object (with its subtree) under `parent` as its last child, or with null to the
    // end of the root list of its own scene; the subtree joins the parent's scene. Keeps the world
    // position, rotation and scale when `worldPositionStays`, the local ones otherwise. Setting the
    // current parent again does nothing. A parent that is the object itself or one of its
    // descendants is an argument error; a destroyed object or parent an invalid operation.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);

    // Live children, inactive ones included, in sibling order.
    int GetChildCount() const;
    // Throws ArgumentOutOfRangeException outside [0, GetChildCount()).
    SceneObject& GetChild(int index) const;
    std::vector<SceneObject*> GetChildren() const;

    // Position among the parent's live children (or its scene's live roots), inactive included.
    int GetSiblingIndex() const;
    // Moves the object to `index` among its siblings, clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A new active object named `name` as this object's last child.
    SceneObject& CreateChild(std::string name);
    // The first descendant (not this object) named exactly `name`, depth-first, inactive included.
    SceneObject* FindChild(std::string_view name) const;

    // The scene the object belongs to (the kept-objects scene for objects kept across scene
    // loads); null once it was released from the tree.
    Scene* GetScene() const { return _scene; }
    bool IsKeptAcrossSceneLoads() const;
    // The manager that made the object; asserts it was not yet released from the tree.
    SceneManager& GetSceneManager() const;

    // A token cancelled when the object's destroy hooks run (at the end of the frame of its
    // destruction, just before its components' OnDisable and OnDestroy). Any object has one;
    // after the hooks ran the token reads cancelled.
    CancellationToken GetDestroyCancellationToken();

    // Creates a T from `args`, attaches it and runs its lifecycle as far as the object's state
    // allows (Awake and OnEnable at once when the object is active in the hierarchy). Several
    // components of one type may sit on one object.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T& GetOrAddComponent();

    // The first / every live T on this object, in the order they were added.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The first / every T on this object and its descendants, depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The first T on this object or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Calls visit(SceneObject&) on this object and its live descendants depth-first until it
    // returns true; returns whether it did. `visit` must not change the hierarchy.
    template <class F>
    bool VisitHierarchy(bool includeInactive, F&& visit);

private:
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;

    // Attaches a freshly created component: the single path every component creation takes.
    void AttachComponent(std::shared_ptr<Component> component, ComponentTraits traits, const void* typeKey);
    template <class T>
    void CollectComponents(std::vector<T*>& found) const;
    // `component` as a T, or null.
    template <class T>
    static T* CastComponent(Component& component);

    void ThrowIfDestroyed() const;
    std::vector<std::shared_ptr<SceneObject>>& SiblingList() const;
    std::shared_ptr<SceneObject> TakeFromSiblings();
    void SetSceneRecursive(Scene* scene);
    void UpdateActiveInHierarchy();
    bool IsSelfOrAncestorOf(const SceneObject& other) const;

    SceneManager* _manager;
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<std::shared_ptr<SceneObject>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    Transform _transform;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _destroyHooksRan = false;
    std::optional<CancellationTokenSource> _destroySource;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "Components derive from Engine::Component");
    ThrowIfDestroyed();
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    // AttachComponent may run Awake, which may destroy the component at once; the scene keeps its
    // memory until the end of the frame, so the reference stays valid for the caller.
    T& added = *component;
    AttachComponent(std::move(component), Component::TraitsOf<T>(), &Detail::ComponentTypeKey<T>);
    return added;
}

template <class T>
T& SceneObject::GetOrAddComponent()
{
    if (T* existing = GetComponent<T>())
    {
        return *existing;
    }
    return AddComponent<T>();
}

template <class T>
T* SceneObject::CastComponent(Component& component)
{
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
    {
        // Every component is created as exactly the class AddComponent was given, and nothing
        // derives from a final class, so the key decides.
        return component._typeKey == &Detail::ComponentTypeKey<std::remove_cv_t<T>>
                   ? static_cast<T*>(&component)
                   : nullptr;
    }
    else
    {
        return dynamic_cast<T*>(&component);
    }
}

template <class T>
T* SceneObject::GetComponent() const
{
    for (const auto& component : _components)
    {
        if (!component->_destroyed)
        {
            if (T* typed = CastComponent<T>(*component))
            {
                return typed;
            }
        }
    }
    return nullptr;
}

template <class T>
void SceneObject::CollectComponents(std::vector<T*>& found) const
{
    for (const auto& component : _components)
    {
        if (!component->_destroyed)
        {
            if (T* typed = CastComponent<T>(*component))
            {
                found.push_back(typed);
            }
        }
    }
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const
{
    std::vector<T*> found;
    CollectComponents(found);
    return found;
}

template <class F>
bool SceneObject::VisitHierarchy(bool includeInactive, F&& visit)
{
    if (_destroyed || (!includeInactive && !_activeInHierarchy))
    {
        return false;
    }
    if (visit(*this))
    {
        return true;
    }
    for (const auto& child : _children)
    {
        if (child->VisitHierarchy(includeInactive, visit))
        {
            return true;
        }
    }
    return false;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const
{
    T* found = nullptr;
    // The walk only reads; the const_cast lets one visitor serve both constnesses.
    const_cast<SceneObject*>(this)->VisitHierarchy(includeInactive,
                                                   [&found](SceneObject& object)
                                                   {
                                                       found = object.GetComponent<T>();
                                                       return found != nullptr;
                                                   });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    const_cast<SceneObject*>(this)->VisitHierarchy(includeInactive,
                                                   [&found](SceneObject& object)
                                                   {
                                                       object.CollectComponents(found);
                                                       return false;
                                                   });
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const
{
    for (const SceneObject* object = this; object != nullptr; object = object->_parent)
    {
        if (object->_destroyed || (!includeInactive && !object->_activeInHierarchy))
        {
            continue;
        }
        if (T* found = object->GetComponent<T>())
        {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const
{
    return GetSceneObject().GetComponent<T>();
}

}  // namespace Engine
