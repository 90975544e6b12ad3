/*
 * Keeps a scene's ordered roots and hides destroyed ones from callers, because they can remain in
 * the list after their destruction; creating objects is left to the manager.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{

Scene::Scene(ConstructionKey, SceneManager& manager, std::string name, bool keptObjects)
    : _manager(manager)
    , _name(std::move(name))
    , _keptObjects(keptObjects)
{
}

Scene::~Scene() = default;

int Scene::GetRootCount() const
{
    return static_cast<int>(
        std::count_if(_roots.begin(), _roots.end(), [](const auto& root) { return !root->IsDestroyed(); }));
}

// The result is a snapshot of non-owning pointers, so later changes to the root list do not
// disturb a caller walking it.
std::vector<SceneObject*> Scene::GetRootObjects() const
{
    std::vector<SceneObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots)
    {
        if (!root->IsDestroyed())
        {
            roots.push_back(root.get());
        }
    }
    return roots;
}

SceneObject& Scene::CreateObject(std::string name)
{
    if (!_loaded)
    {
        throw InvalidOperationException("The scene has been unloaded");
    }
    // The null parent makes the new object a root.
    return _manager.CreateObjectIn(std::move(name), *this, nullptr);
}

}  // namespace Engine
