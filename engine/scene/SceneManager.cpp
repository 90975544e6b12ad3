/*
 * Runs components through their life: RefreshComponent gives a living component Awake, OnEnable
 * and OnDisable and puts it in or out of the start and per-frame lists, which the loop's phases
 * then walk. Destruction has two steps: Destroy sets the flags, empties the lists and queues an
 * entry, and RunEndOfFrame later runs the hooks and unlinks the objects. DestroyImmediate does
 * both for one component at once. Hooks can call back into the manager at almost any point, so a
 * state flag is set before the hook it guards, and walks that call hooks use copies or an index.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"

namespace Engine
{

namespace
{

// Runs one lifecycle hook. A failing hook must not stop the frame or leave a half-done
// activation behind, so its exception is logged with the component's type and place.
template <class F>
void RunHook(Component& component, const char* hook, F&& call) noexcept
{
    CallGuarded(
        hook, [&component] { return component.Describe(); }, std::forward<F>(call), &component);
}

}  // namespace

SceneManager::SceneManager(Loop& loop) : _loop(loop)
{
    _keptScene = std::make_unique<Scene>(Scene::ConstructionKey(), *this, "KeptObjects", true);
    _loadedScenes.push_back(std::make_unique<Scene>(Scene::ConstructionKey(), *this, "Untitled", false));
    _activeScene = _loadedScenes.front().get();

    _phaseHandlers.push_back(_loop.AddHandler(EPhase::Start, [this] { RunStart(); }));
    _phaseHandlers.push_back(_loop.AddHandler(EPhase::Update, [this] { RunUpdate(); }));
    _phaseHandlers.push_back(_loop.AddHandler(EPhase::LateUpdate, [this] { RunLateUpdate(); }));
    _phaseHandlers.push_back(_loop.AddHandler(EPhase::EndOfFrame, [this] { RunEndOfFrame(); }));
}

SceneManager::~SceneManager()
{
    DestroyEverything();
}

void SceneManager::DestroyEverything()
{
    // The handlers capture this, so they go first; no phase can then reach a manager that is being
    // taken apart.
    _phaseHandlers.clear();
    // Destroy hooks may create objects; give those their hooks too, a few rounds deep.
    constexpr int Rounds = 4;
    // An object created by an OnDestroy in round 0 is picked up and destroyed in round 1. The cap
    // ends the loop even when each destroyed object creates another.
    for (int round = 0; round < Rounds && HasLiveObjects(); ++round)
    {
        for (Scene* scene : SearchOrder())
        {
            for (SceneObject* root : scene->GetRootObjects())
            {
                Destroy(*root);
            }
        }
        RunEndOfFrame();
    }
    // Whatever is still left goes without hooks, but nothing held elsewhere may point back here.
    for (Scene* scene : SearchOrder())
    {
        for (const auto& root : scene->_roots)
        {
            // Marking must come before ReleaseLinks, which clears the _children lists that
            // MarkDestroyed walks; the other way round, descendants would stay unmarked.
            MarkDestroyed(*root);
            ReleaseLinks(*root);
        }
    }
}

bool SceneManager::HasLiveObjects() const
{
    const auto scenes = SearchOrder();
    return std::any_of(scenes.begin(), scenes.end(),
                       [](const Scene* scene) { return scene->GetRootCount() > 0; });
}

// ---- Scenes ----

void SceneManager::SetActiveScene(Scene& scene)
{
    ENGINE_ASSERT(&scene._manager == this, "SetActiveScene with a scene of another scene manager");
    if (!scene.IsLoaded() || scene.IsKeptObjectsScene())
    {
        throw ArgumentException("Only a loaded scene can be the active scene");
    }
    _activeScene = &scene;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() const
{
    // A separate list of pointers lets ReplaceAllScenes unload scenes, which erases from
    // _loadedScenes, while it walks the result.
    std::vector<Scene*> scenes;
    for (const auto& scene : _loadedScenes)
    {
        scenes.push_back(scene.get());
    }
    return scenes;
}

bool SceneManager::IsLoaded(const Scene* scene) const
{
    return std::any_of(_loadedScenes.begin(), _loadedScenes.end(),
                       [scene](const std::unique_ptr<Scene>& loaded) { return loaded.get() == scene; });
}

std::vector<Scene*> SceneManager::SearchOrder() const
{
    auto scenes = GetLoadedScenes();
    scenes.push_back(_keptScene.get());
    return scenes;
}

Scene& SceneManager::CreateScene(std::string name)
{
    // Scenes sit behind unique_ptr so that their addresses survive growth of the vector;
    // _activeScene and each object's _scene are plain pointers to them.
    _loadedScenes.push_back(std::make_unique<Scene>(Scene::ConstructionKey(), *this, std::move(name), false));
    return *_loadedScenes.back();
}

void SceneManager::UnloadScene(Scene& scene)
{
    const auto it = std::find_if(_loadedScenes.begin(), _loadedScenes.end(),
                                 [&scene](const auto& loaded) { return loaded.get() == &scene; });
    if (it == _loadedScenes.end())
    {
        return;
    }
    // Checked before any object is marked, so the throw leaves the scene as it was.
    if (_loadedScenes.size() == 1)
    {
        throw InvalidOperationException("The last loaded scene cannot be unloaded");
    }
    for (SceneObject* root : scene.GetRootObjects())
    {
        Destroy(*root);
    }
    scene._loaded = false;
    // The scene must outlive this call: its objects are only marked so far, and Release still goes
    // through their _scene to take them out of _roots. RunEndOfFrame drops it once that list is
    // empty.
    _unloadedScenes.push_back(std::move(*it));
    _loadedScenes.erase(it);
    if (_activeScene == &scene)
    {
        _activeScene = _loadedScenes.front().get();
    }
}

Scene& SceneManager::ReplaceAllScenes(std::string name)
{
    // The new scene comes first so that UnloadScene never meets its last-scene check. With A and B
    // loaded the count is 3; unloading A leaves 2 and unloading B leaves 1. Making it active
    // beforehand also keeps UnloadScene from choosing another active scene on the way.
    Scene& replacement = CreateScene(std::move(name));
    _activeScene = &replacement;
    for (Scene* scene : GetLoadedScenes())
    {
        if (scene != &replacement)
        {
            UnloadScene(*scene);
        }
    }
    return replacement;
}

// ---- Objects ----

SceneObject& SceneManager::CreateObject(std::string name)
{
    return CreateObjectIn(std::move(name), *_activeScene, nullptr);
}

SceneObject& SceneManager::CreateObjectIn(std::string name, Scene& scene, SceneObject* parent)
{
    auto object = std::make_shared<SceneObject>(SceneObject::ConstructionKey(), *this, std::move(name));
    SceneObject& created = *object;
    created._scene = &scene;
    created._parent = parent;
    if (parent != nullptr)
    {
        // Under an inactive parent the child starts inactive in the hierarchy, so a component
        // attached to it is not woken until UpdateActiveInHierarchy turns the flag on.
        created._activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(object));
    }
    else
    {
        scene._roots.push_back(std::move(object));
    }
    return created;
}

void SceneManager::KeepAcrossSceneLoads(SceneObject& object)
{
    object.ThrowIfDestroyed();
    if (object._parent != nullptr)
    {
        throw InvalidOperationException("Only root objects can be kept across scene loads");
    }
    if (object.IsKeptAcrossSceneLoads())
    {
        return;
    }
    // TakeFromSiblings finds the old root list through _scene, so the scene pointers may change
    // only after it.
    auto self = object.TakeFromSiblings();
    _keptScene->_roots.push_back(std::move(self));
    object.SetSceneRecursive(_keptScene.get());
}

int SceneManager::GetActiveSceneRootIndex(const SceneObject& object) const
{
    if (object._parent != nullptr || object._scene != _activeScene)
    {
        return -1;
    }
    return object.GetSiblingIndex();
}

// ---- Lifecycle ----

void SceneManager::RefreshComponent(Component& component)
{
    // A component marked destroyed gets nothing more from here; if it was enabled, its OnDisable
    // comes from RunDestroyHooks.
    if (component._destroyed || component._owner == nullptr)
    {
        return;
    }
    if (component._owner->_activeInHierarchy && !component._awoken)
    {
        // Set before the call, so a refresh nested inside Awake does not run it again. A throwing
        // Awake is not retried either.
        component._awoken = true;
        RunHook(component, "Awake", [&component] { component.Awake(); });
        // Awake may have changed anything, including destroying the component or refreshing it
        // through a nested call; what follows reads the state afresh.
        if (component._destroyed || component._owner == nullptr)
        {
            return;
        }
    }
    const bool wanted = component._enabled && component._owner->_activeInHierarchy;
    if (wanted && !component._enabledState)
    {
        // State and list are updated before OnEnable. If OnEnable disables the component, the
        // nested refresh sees it as enabled, takes it off the lists and runs OnDisable.
        component._enabledState = true;
        // Start runs once in a component's life. One that is disabled and enabled again after its
        // Start goes straight back to the per-frame lists; one disabled before its Start waits in
        // the start list again.
        if (component._started)
        {
            JoinFrame(component);
        }
        else
        {
            _startList.Add(component);
        }
        RunHook(component, "OnEnable", [&component] { component.OnEnable(); });
    }
    else if (!wanted && component._enabledState)
    {
        component._enabledState = false;
        LeaveLists(component);
        RunHook(component, "OnDisable", [&component] { component.OnDisable(); });
    }
}

void SceneManager::JoinFrame(Component& component)
{
    if (component._traits.Updates)
    {
        _updateList.Add(component);
    }
    if (component._traits.LateUpdates)
    {
        _lateUpdateList.Add(component);
    }
}

void SceneManager::LeaveLists(Component& component)
{
    // Callers don't track which list holds the component, so all three are asked, and Remove has
    // to accept one that is not listed.
    _startList.Remove(component);
    _updateList.Remove(component);
    _lateUpdateList.Remove(component);
}

void SceneManager::RunStart()
{
    _startList.ForEach(
        [this](Component& component)
        {
            _startList.Remove(component);
            if (component._started || component._destroyed || !component._enabledState)
            {
                return;
            }
            component._started = true;
            RunHook(component, "Start", [&component] { component.Start(); });
            // Start may have disabled or destroyed its own component, which must then stay out of
            // the per-frame lists.
            if (component._enabledState && !component._destroyed)
            {
                JoinFrame(component);
            }
        });
}

void SceneManager::RunUpdate()
{
    _updateList.ForEach([](Component& component)
                        { RunHook(component, "Update", [&component] { component.Update(); }); });
}

void SceneManager::RunLateUpdate()
{
    _lateUpdateList.ForEach([](Component& component)
                            { RunHook(component, "LateUpdate", [&component] { component.LateUpdate(); }); });
}

// Calls the handler for components that were enabled when the walk began and still are when their
// turn comes. The shared pointers keep each one alive even if an earlier handler destroys it;
// components added by a handler are not included.
template <class F>
void SceneManager::ForEachActiveComponent(F&& call)
{
    // Collected first: the handlers may change the hierarchy.
    std::vector<std::shared_ptr<Component>> targets;
    for (Scene* scene : SearchOrder())
    {
        for (SceneObject* root : scene->GetRootObjects())
        {
            root->VisitHierarchy(false,
                                 [&targets](SceneObject& object)
                                 {
                                     for (const auto& component : object._components)
                                     {
                                         if (component->_enabledState && !component->_destroyed)
                                         {
                                             targets.push_back(component);
                                         }
                                     }
                                     return false;
                                 });
        }
    }
    for (const auto& component : targets)
    {
        // Checked again here: if the handler of A disables B, B is already in targets but is
        // skipped.
        if (component->IsActiveAndEnabled())
        {
            call(*component);
        }
    }
}

void SceneManager::NotifyApplicationFocus(bool hasFocus)
{
    ForEachActiveComponent(
        [hasFocus](Component& component)
        {
            RunHook(component, "OnApplicationFocus",
                    [&component, hasFocus] { component.OnApplicationFocus(hasFocus); });
        });
}

void SceneManager::NotifyApplicationPause(bool paused)
{
    ForEachActiveComponent(
        [paused](Component& component)
        {
            RunHook(component, "OnApplicationPause",
                    [&component, paused] { component.OnApplicationPause(paused); });
        });
}

// ---- Destruction ----

void SceneManager::MarkDestroyed(Component& component)
{
    // _enabledState is left alone on purpose: RunDestroyHooks reads it later to decide whether
    // OnDisable is due.
    component._destroyed = true;
    LeaveLists(component);
}

void SceneManager::MarkDestroyed(SceneObject& object)
{
    // The whole subtree is marked at once, so a later Destroy of a descendant returns early and
    // the subtree is released through this object's single queue entry.
    object._destroyed = true;
    for (const auto& component : object._components)
    {
        MarkDestroyed(*component);
    }
    for (const auto& child : object._children)
    {
        MarkDestroyed(*child);
    }
}

void SceneManager::Destroy(SceneObject& object)
{
    // Tested before the assert because ReleaseLinks sets the manager of a released object to null.
    if (object._destroyed)
    {
        return;
    }
    ENGINE_ASSERT(object._manager == this, "Destroy of an object of another scene manager");
    MarkDestroyed(object);
    if (object._parent != nullptr)
    {
        RectTransform::MarkLayoutDirty(*object._parent);
    }
    _destroyQueue.push_back({object.shared_from_this(), nullptr});
}

void SceneManager::Destroy(Component& component)
{
    if (component._destroyed)
    {
        return;
    }
    MarkDestroyed(component);
    if (component._owner != nullptr)
    {
        RectTransform::MarkLayoutDirty(*component._owner);
    }
    _destroyQueue.push_back({nullptr, component.shared_from_this()});
}

void SceneManager::DestroyImmediate(Component& component)
{
    // Tests the hooks flag, not _destroyed, so a component already queued by Destroy can still be
    // removed now. Its queue entry later finds the hooks run and the owner null, and does nothing.
    if (component._destroyHooksRan)
    {
        return;
    }
    // Release erases the owner's pointer, which may be the last one.
    auto keep = component.shared_from_this();
    MarkDestroyed(component);
    if (component._owner != nullptr)
    {
        RectTransform::MarkLayoutDirty(*component._owner);
    }
    RunDestroyHooks(component);
    Release(component);
    _detachedComponents.push_back(std::move(keep));
}

void SceneManager::RunDestroyHooks(Component& component)
{
    if (component._destroyHooksRan)
    {
        return;
    }
    // Set first, so a DestroyImmediate on the same component from inside these hooks returns at
    // once.
    component._destroyHooksRan = true;
    if (component._enabledState)
    {
        component._enabledState = false;
        RunHook(component, "OnDisable", [&component] { component.OnDisable(); });
    }
    // Not tied to Awake: a component whose object was never active still gets OnDestroy, without
    // an OnDisable before it.
    RunHook(component, "OnDestroy", [&component] { component.OnDestroy(); });
}

void SceneManager::RunDestroyHooks(SceneObject& object)
{
    if (!object._destroyHooksRan)
    {
        object._destroyHooksRan = true;
        if (object._destroySource)
        {
            CallGuarded(
                "The destroy token's callbacks", [&object] { return object.GetScenePath(); },
                [&object] { object._destroySource->Cancel(); }, &object);
        }
        // Copied because a hook may call DestroyImmediate on a sibling component, which erases
        // from _components during the walk.
        const auto components = object._components;
        for (const auto& component : components)
        {
            RunDestroyHooks(*component);
        }
    }
    const auto children = object._children;
    for (const auto& child : children)
    {
        RunDestroyHooks(*child);
    }
}

void SceneManager::Release(Component& component)
{
    SceneObject* owner = component._owner;
    if (owner == nullptr)
    {
        return;
    }
    auto& components = owner->_components;
    const auto it = std::find_if(components.begin(), components.end(),
                                 [&component](const auto& attached) { return attached.get() == &component; });
    // Cleared before the erase, which drops the owner's reference. Both callers hold a pointer of
    // their own, so the component outlives this call.
    component._owner = nullptr;
    if (it != components.end())
    {
        components.erase(it);
    }
}

void SceneManager::Release(SceneObject& object)
{
    // Hooks run while parent, scene and manager are still linked, so they can use the tree;
    // GetSceneManager would assert afterwards.
    RunDestroyHooks(object);
    if (object._parent != nullptr || object._scene != nullptr)
    {
        // The returned pointer is dropped here; the caller's queue entry keeps the object alive
        // for ReleaseLinks.
        object.TakeFromSiblings();
    }
    ReleaseLinks(object);
}

void SceneManager::ReleaseLinks(SceneObject& object)
{
    // Objects may be held elsewhere through shared pointers, so each one in the subtree loses its
    // raw pointers into the tree. The children are cleared last, after each has been visited.
    object._parent = nullptr;
    object._scene = nullptr;
    object._manager = nullptr;
    for (const auto& child : object._children)
    {
        ReleaseLinks(*child);
    }
    object._children.clear();
}

void SceneManager::RunEndOfFrame()
{
    // Hooks may destroy more; those entries are appended and handled in this same pass.
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i)
    {
        // Moved out of the queue because a hook that destroys something appends to it, and growth
        // would invalidate a reference into the vector.
        PendingDestroy entry = std::move(_destroyQueue[i]);
        if (entry.Object)
        {
            Release(*entry.Object);
        }
        else
        {
            RunDestroyHooks(*entry.Target);
            Release(*entry.Target);
        }
    }
    _destroyQueue.clear();
    // Emptied through a local, so that component destructors run while _detachedComponents is
    // already clear.
    auto detached = std::move(_detachedComponents);
    _detachedComponents.clear();
    detached.clear();
    std::erase_if(_unloadedScenes, [](const auto& scene) { return scene->_roots.empty(); });
}

void Destroy(SceneObject& object)
{
    // Asked first because GetSceneManager asserts on an object that has been released.
    if (!object.IsDestroyed())
    {
        object.GetSceneManager().Destroy(object);
    }
}

void Destroy(Component& component)
{
    if (!component.IsDestroyed())
    {
        component.GetSceneObject().GetSceneManager().Destroy(component);
    }
}

void DestroyImmediate(Component& component)
{
    // A component that left its object already ran its hooks.
    if (component._owner != nullptr)
    {
        component._owner->GetSceneManager().DestroyImmediate(component);
    }
}

}  // namespace Engine
