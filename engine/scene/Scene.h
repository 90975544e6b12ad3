#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class SceneManager;
class SceneObject;

// One scene: a name and an ordered list of root objects, which it owns. Scenes are made and owned
// by the SceneManager (CreateScene, ReplaceAllScenes); a reference to one stays valid until the end
// of the frame it is unloaded in. Besides the loaded scenes there is one pseudo-scene holding the
// objects kept across scene loads; it is never unloaded and never active.
class Scene
{
public:
    class ConstructionKey
    {
        ConstructionKey() = default;
        friend class SceneManager;
    };
    Scene(ConstructionKey, SceneManager& manager, std::string name, bool keptObjects);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return _name; }
    // True from creation until the scene is unloaded.
    bool IsLoaded() const { return _loaded; }
    bool IsKeptObjectsScene() const { return _keptObjects; }

    // The live root objects, inactive ones included, in hierarchy order.
    int GetRootCount() const;
    std::vector<SceneObject*> GetRootObjects() const;

    // A new active root object named `name`, last among the roots. Creating objects in an unloaded
    // scene is an invalid operation.
    SceneObject& CreateObject(std::string name);

private:
    friend class SceneManager;
    friend class SceneObject;

    SceneManager& _manager;
    std::string _name;
    bool _keptObjects;
    bool _loaded = true;
    std::vector<std::shared_ptr<SceneObject>> _roots;
};

}  // namespace Engine
