#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/streams/Observable.h"

namespace Quorvane::Core::Extensions
{

// Queries over the scene hierarchy by which views, windows and level objects find their parts, and
// the scene-object key under which a level object's state is saved. Every search covers the
// object itself and all its descendants, inactive ones included, depth-first (the object, then each
// child's subtree in sibling order); names compare exactly and case-sensitively. Nothing is
// cached: each call reads the live hierarchy. Returned pointers are valid until the object or
// component is released (the end of the frame of its destruction); keep an Engine::Ref to hold one
// longer. Main thread only.
class SceneObjectExtensions
{
public:
    // Every T on the object and its descendants.
    template <class T>
    static std::vector<T*> Q(const Engine::SceneObject& object)
    {
        return object.GetComponentsInChildren<T>(true);
    }

    // Every T whose object is named `elementName`.
    template <class T>
    static std::vector<T*> Q(Engine::SceneObject& object, std::string_view elementName)
    {
        std::vector<T*> found;
        object.VisitHierarchy(true,
                              [&](Engine::SceneObject& candidate)
                              {
                                  if (candidate.GetName() == elementName)
                                  {
                                      const auto own = candidate.GetComponents<T>();
                                      found.insert(found.end(), own.begin(), own.end());
                                  }
                                  return false;
                              });
        return found;
    }

    // Every object named `elementName`.
    static std::vector<Engine::SceneObject*> Q(Engine::SceneObject& object, std::string_view elementName);

    // The first T, or null.
    template <class T>
    static T* Q1(const Engine::SceneObject& object)
    {
        return object.GetComponentInChildren<T>(true);
    }

    // The first object named `elementName` that carries a T (one with the name but without a T is
    // passed over), and its T; null when there is none.
    template <class T>
    static T* Q1(Engine::SceneObject& object, std::string_view elementName)
    {
        T* found = nullptr;
        object.VisitHierarchy(true,
                              [&](Engine::SceneObject& candidate)
                              {
                                  found = candidate.GetName() == elementName ? candidate.GetComponent<T>()
                                                                             : nullptr;
                                  return found != nullptr;
                              });
        return found;
    }

    // The first object named `elementName`, or null.
    static Engine::SceneObject* Q1(Engine::SceneObject& object, std::string_view elementName);

    // The T on the object itself, else on its nearest ancestor that has one; null when none has.
    template <class T>
    static T* QParent1(const Engine::SceneObject& object)
    {
        return object.GetComponentInParent<T>(true);
    }

    // The object's T; when it has none, a new T added to it, handed to `onAdd` (if given) first.
    template <class T>
    static T& GetOrAddComponent(Engine::SceneObject& object, const std::function<void(T&)>& onAdd = nullptr)
    {
        if (T* existing = object.GetComponent<T>())
        {
            return *existing;
        }
        T& added = object.AddComponent<T>();
        if (onAdd)
        {
            onAdd(added);
        }
        return added;
    }

    // The click stream of the object's InputServiceClickListener, added when missing.
    static const Engine::IObservable<Engine::Unit>& OnClick(Engine::SceneObject& object);

    // The direct children, inactive included, in sibling order.
    static std::vector<Engine::SceneObject*> GetDirectChilds(const Engine::SceneObject& object);
    // The transforms of the direct children that are active in the hierarchy, in sibling order.
    static std::vector<Engine::Transform*> GetChildTransforms(const Engine::SceneObject& object);

    // True when `candidate` is a strict ancestor of the object (an object is not its own parent).
    static bool HasParent(const Engine::SceneObject& object, const Engine::SceneObject& candidate);

    // "/Level/Objects/Tree": names from the root down, for logs and messages; never stored.
    static std::string GetScenePath(const Engine::SceneObject& object);

    // The scene-object key: "/{name}({index})" per level from the root down, levels joined so that
    // consecutive segments are separated by two slashes ("/Level(0)//Objects(3)//Tree(1)"). A
    // child's index is its sibling index (inactive siblings counted); a root's is its position
    // among the active scene's root objects, or -1 when it is not one of them (a root of another
    // scene, or kept across scene loads). Names are written verbatim. Saved states are found
    // again only under an equal key, so this format must never change.
    static std::string GetScenePathWithSiblingIndex(const Engine::SceneObject& object);

private:
    static int GetBuildSaveSiblingIndex(const Engine::SceneObject& object);
};

// The same queries called on a component, searching from the component's object.
class ComponentExtensions
{
public:
    template <class T>
    static std::vector<T*> Q(const Engine::Component& component)
    {
        return SceneObjectExtensions::Q<T>(component.GetSceneObject());
    }
    template <class T>
    static std::vector<T*> Q(const Engine::Component& component, std::string_view elementName)
    {
        return SceneObjectExtensions::Q<T>(component.GetSceneObject(), elementName);
    }
    static std::vector<Engine::SceneObject*> Q(const Engine::Component& component,
                                               std::string_view elementName)
    {
        return SceneObjectExtensions::Q(component.GetSceneObject(), elementName);
    }
    template <class T>
    static T* Q1(const Engine::Component& component)
    {
        return SceneObjectExtensions::Q1<T>(component.GetSceneObject());
    }
    template <class T>
    static T* Q1(const Engine::Component& component, std::string_view elementName)
    {
        return SceneObjectExtensions::Q1<T>(component.GetSceneObject(), elementName);
    }
    static Engine::SceneObject* Q1(const Engine::Component& component, std::string_view elementName)
    {
        return SceneObjectExtensions::Q1(component.GetSceneObject(), elementName);
    }
};

}  // namespace Quorvane::Core::Extensions
