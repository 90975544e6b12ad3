#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{

// The scenes of one runtime and the lifecycle of everything in them. Owned by the Runtime, which
// makes it right after the loop; it registers its work with the loop's phases:
//   Start       components enabled since the last frame get their Start
//   Update      Update of every started, active and enabled component that overrides it
//   LateUpdate  likewise for LateUpdate
//   EndOfFrame  destroyed objects and components run their destroy hooks and are released, then
//               unloaded scenes are dropped
//
// Several scenes may be loaded at once; one of them is the active scene, where new objects go.
// The manager starts with one empty scene named "Untitled" as the active scene, and there is
// always at least one loaded scene. Objects kept across scene loads live in a separate pseudo-scene
// that is never unloaded. Scene-wide searches go through the loaded scenes in the order they were
// loaded, then the kept objects.
//
// Destruction: Destroy marks at once (see SceneObject) and queues; at the end of the frame each
// queued object's subtree runs its hooks depth-first, an object before its children: the object's
// destroy token is cancelled, then each of its components, in the order added, gets OnDisable (if
// it was enabled) and OnDestroy. Then the tree lets go of the subtree. Hooks may destroy more
// objects; those are handled in the same pass. Destroying the manager (the runtime's end) destroys
// every remaining object this way at once, including objects its hooks create (a few rounds deep).
class SceneManager
{
public:
    explicit SceneManager(Loop& loop);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // ---- Scenes ----
    Scene& GetActiveScene() const { return *_activeScene; }
    // The scene must be loaded and not the kept-objects scene (argument error otherwise).
    void SetActiveScene(Scene& scene);
    // Loaded scenes in load order.
    std::vector<Scene*> GetLoadedScenes() const;
    int GetLoadedSceneCount() const { return static_cast<int>(_loadedScenes.size()); }
    // Whether `scene` is one of the loaded scenes (compared by address: it may be gone).
    bool IsLoaded(const Scene* scene) const;
    Scene& GetKeptObjectsScene() const { return *_keptScene; }
    // A new empty scene loaded beside the others; it does not become active.
    Scene& CreateScene(std::string name);
    // Destroys the scene's objects and unloads it; if it was active, the first remaining loaded
    // scene becomes active. Unloading the last loaded scene is an invalid operation; unloading a
    // scene that is not loaded does nothing.
    void UnloadScene(Scene& scene);
    // Unloads every loaded scene and loads one new empty scene named `name`, which becomes active.
    // The objects kept across scene loads stay.
    Scene& ReplaceAllScenes(std::string name);

    // ---- Objects ----
    // A new active root object in the active scene.
    SceneObject& CreateObject(std::string name);
    // Moves a root object (with its subtree) to the kept-objects scene, so that it survives scene
    // unloads. A child object is an invalid operation, as is a destroyed one.
    void KeepAcrossSceneLoads(SceneObject& object);
    // The object's index among the active scene's live roots; -1 for a child or for a root of
    // another scene or of the kept objects.
    int GetActiveSceneRootIndex(const SceneObject& object) const;

    // Every / the first live T across the loaded scenes and the kept objects, depth-first through
    // each scene's roots; inactive objects only with `includeInactive`.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;

    // ---- Destruction ----
    // Marks the object and its subtree destroyed; hooks and release at the end of the frame.
    // Destroying a destroyed object does nothing.
    void Destroy(SceneObject& object);
    // Marks the component destroyed; hooks and release at the end of the frame.
    void Destroy(Component& component);
    // Runs the component's destroy hooks and takes it off its object now. Its memory is kept to the
    // end of the frame, so a caller inside one of its own hooks stays valid.
    void DestroyImmediate(Component& component);

    // ---- Application events ----
    // Fan out to every active and enabled component, scene by scene in hierarchy order.
    void NotifyApplicationFocus(bool hasFocus);
    void NotifyApplicationPause(bool paused);

    // Components in the per-frame lists (tests and diagnostics).
    std::size_t UpdatingComponentCount() const { return _updateList.Count(); }

private:
    friend class Component;
    friend class Runtime;
    friend class Scene;
    friend class SceneObject;

    struct PendingDestroy
    {
        std::shared_ptr<SceneObject> Object;  // or else a component
        std::shared_ptr<Engine::Component> Target;
    };

    // The end of the manager: stops its phase work and destroys every object now, hooks included.
    // Called again by the destructor, where it finds nothing left.
    void DestroyEverything();
    SceneObject& CreateObjectIn(std::string name, Scene& scene, SceneObject* parent);
    // Brings a component's hooks and list membership in line with its own flag and its object.
    void RefreshComponent(Component& component);
    void JoinFrame(Component& component);
    void LeaveLists(Component& component);
    void MarkDestroyed(SceneObject& object);
    void MarkDestroyed(Component& component);
    void RunDestroyHooks(Component& component);
    void RunDestroyHooks(SceneObject& object);
    void Release(SceneObject& object);
    void Release(Component& component);
    void ReleaseLinks(SceneObject& object);
    std::vector<Scene*> SearchOrder() const;
    bool HasLiveObjects() const;
    template <class F>
    void ForEachActiveComponent(F&& call);

    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void RunEndOfFrame();

    Loop& _loop;
    std::vector<std::unique_ptr<Scene>> _loadedScenes;
    std::unique_ptr<Scene> _keptScene;
    Scene* _activeScene = nullptr;
    // Unloaded scenes wait here until their objects are released.
    std::vector<std::unique_ptr<Scene>> _unloadedScenes;
    ComponentList _startList{EComponentList::Start};
    ComponentList _updateList{EComponentList::Update};
    ComponentList _lateUpdateList{EComponentList::LateUpdate};
    std::vector<PendingDestroy> _destroyQueue;
    // Components taken off their object by DestroyImmediate, kept to the end of the frame.
    std::vector<std::shared_ptr<Component>> _detachedComponents;
    std::vector<Loop::HandlerRegistration> _phaseHandlers;
};

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> found;
    for (Scene* scene : SearchOrder())
    {
        for (SceneObject* root : scene->GetRootObjects())
        {
            root->VisitHierarchy(includeInactive,
                                 [&found](SceneObject& object)
                                 {
                                     object.CollectComponents(found);
                                     return false;
                                 });
        }
    }
    return found;
}

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive) const
{
    for (Scene* scene : SearchOrder())
    {
        for (SceneObject* root : scene->GetRootObjects())
        {
            if (T* found = root->GetComponentInChildren<T>(includeInactive))
            {
                return found;
            }
        }
    }
    return nullptr;
}

// Shorthands that find the object's own manager. Destroying something already destroyed does
// nothing.
void Destroy(SceneObject& object);
void Destroy(Component& component);
void DestroyImmediate(Component& component);

}  // namespace Engine
