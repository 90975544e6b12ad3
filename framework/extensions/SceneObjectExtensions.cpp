/*
 * Searches the live scene hierarchy by name and builds the key under which an object's state is
 * saved. Searches downwards go through VisitHierarchy, whose callback returns true to stop;
 * questions about ancestors follow GetParent until it gives null. The save key combines both name
 * and position at each level, so that siblings with the same name get different keys.
 */
#include "framework/extensions/SceneObjectExtensions.h"

#include <vector>

#include "engine/scene/SceneManager.h"
#include "framework/extensions/InputServiceClickListener.h"

namespace Quorvane::Core::Extensions
{

std::vector<Engine::SceneObject*> SceneObjectExtensions::Q(Engine::SceneObject& object,
                                                           std::string_view elementName)
{
    std::vector<Engine::SceneObject*> found;
    object.VisitHierarchy(true,
                          [&](Engine::SceneObject& candidate)
                          {
                              if (candidate.GetName() == elementName)
                              {
                                  found.push_back(&candidate);
                              }
                              // False keeps the walk going, so that later matches are collected
                              // too; the result is empty when nothing matches.
                              return false;
                          });
    return found;
}

Engine::SceneObject* SceneObjectExtensions::Q1(Engine::SceneObject& object, std::string_view elementName)
{
    Engine::SceneObject* found = nullptr;
    object.VisitHierarchy(true,
                          [&](Engine::SceneObject& candidate)
                          {
                              if (candidate.GetName() != elementName)
                              {
                                  return false;
                              }
                              found = &candidate;
                              // Ends the walk at the first match, which leaves the rest of the
                              // hierarchy unvisited.
                              return true;
                          });
    return found;
}

const Engine::IObservable<Engine::Unit>& SceneObjectExtensions::OnClick(Engine::SceneObject& object)
{
    // The first call adds the listener and later calls find it again, so all subscribers of one
    // object share a stream. The returned reference belongs to that component and must not be used
    // after its release.
    return GetOrAddComponent<InputServiceClickListener>(object).OnClick();
}

std::vector<Engine::SceneObject*> SceneObjectExtensions::GetDirectChilds(const Engine::SceneObject& object)
{
    return object.GetChildren();
}

std::vector<Engine::Transform*> SceneObjectExtensions::GetChildTransforms(const Engine::SceneObject& object)
{
    std::vector<Engine::Transform*> transforms;
    for (Engine::SceneObject* child : object.GetChildren())
    {
        // An active child under an inactive parent is left out as well, since the whole chain of
        // ancestors counts.
        if (child->IsActiveInHierarchy())
        {
            transforms.push_back(&child->GetTransform());
        }
    }
    return transforms;
}

bool SceneObjectExtensions::HasParent(const Engine::SceneObject& object, const Engine::SceneObject& candidate)
{
    // Starts at the parent, not at the object, which is why an object never counts as its own
    // ancestor.
    for (const Engine::SceneObject* parent = object.GetParent(); parent != nullptr;
         parent = parent->GetParent())
    {
        if (parent == &candidate)
        {
            return true;
        }
    }
    return false;
}

std::string SceneObjectExtensions::GetScenePath(const Engine::SceneObject& object)
{
    return object.GetScenePath();
}

int SceneObjectExtensions::GetBuildSaveSiblingIndex(const Engine::SceneObject& object)
{
    // A root has no parent to order it, so its place is looked up among the roots of the active
    // scene instead.
    if (object.GetParent() != nullptr)
    {
        return object.GetSiblingIndex();
    }
    return object.GetSceneManager().GetActiveSceneRootIndex(object);
}

std::string SceneObjectExtensions::GetScenePathWithSiblingIndex(const Engine::SceneObject& object)
{
    // Built by appending from the root down: the level's save asks every object's key in each
    // frame with a change.
    std::vector<const Engine::SceneObject*> chain;
    // Collected from the object upwards, since only parent links lead to the root; the loop below
    // reads it backwards.
    for (const Engine::SceneObject* link = &object; link != nullptr; link = link->GetParent())
    {
        chain.push_back(link);
    }
    std::string key;
    for (auto link = chain.rbegin(); link != chain.rend(); ++link)
    {
        // Each part is "/name(index)"; parts are joined by one more "/".
        if (link != chain.rbegin())
        {
            key += '/';
        }
        // For a Tree at index 1 under the root Level at index 0, the first pass writes "/Level(0)"
        // and the second adds "/" and "/Tree(1)", giving "/Level(0)//Tree(1)".
        key += '/';
        key += (*link)->GetName();
        key += '(';
        // The index is read at the time of the call, so reordering siblings, or adding or removing
        // one before this object, changes its key and those of its descendants.
        key += std::to_string(GetBuildSaveSiblingIndex(**link));
        key += ')';
    }
    return key;
}

}  // namespace Quorvane::Core::Extensions
