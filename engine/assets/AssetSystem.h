#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Runtime.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetOperation.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentStorage.h"
#include "engine/content/ComponentTypes.h"
#include "engine/loop/Loop.h"
#include "engine/tasks/Task.h"

namespace Engine::Assets
{

// Assets by address and label, and scenes loaded by address. The application makes one after
// its runtime (and each test its own) from the content storage and the component types; it must
// be destroyed before the runtime. Main thread only.
//
// Work happens in the frame loop: loads and downloads advance in the update-awaits phase, so
// none completes inside the call that starts it, and their completions resume waiting coroutines
// there; scene loads build and activate in the end-of-frame phase.
//
// Addresses are looked up exactly in the catalogue (see AssetCatalogue): any other text, wherever
// it comes from, is an unknown address and never reaches the file system.
class AssetSystem
{
public:
    AssetSystem(Runtime& runtime, std::shared_ptr<IContentStorage> storage,
                const Content::ComponentTypes& types);
    ~AssetSystem();
    AssetSystem(const AssetSystem&) = delete;
    AssetSystem& operator=(const AssetSystem&) = delete;

    // Builds the catalogue from the content storage and defines every shader of the content in the
    // runtime's shader library (ShaderLibrary.h). The system answers at once; the task completes
    // in the next frame, or fails with a ContentException when the catalogue file or a shader file
    // has errors (then no shader is defined). Everything below throws InvalidOperationException
    // before the catalogue is built. Initializing twice is an invalid operation.
    Task<void> Initialize();
    bool IsInitialized() const { return _initialized; }
    const AssetCatalogue& Catalogue() const;

    // A new load of the asset at `address` as a T: Engine::Sprite, Audio::AudioClip, TextAsset,
    // Engine::Material, Engine::Shader, Content::Template, Content::SceneContent, or the registered
    // type (or a registered base) of a data asset's record. The assets the file refers to load with it and
    // stay loaded while it does. Fails with an AssetException: UnknownAddress for an address outside the
    // catalogue, LoadFailed when the file or one it depends on cannot be read, holds errors, or is no T.
    template <class T>
    AssetOperation<T> LoadAssetAsync(std::string_view address)
    {
        return AssetOperation<T>(Store().Load(address, &Detail::Accepts<T>));
    }

    // The number of locations of `address` (of any type): 1 for a catalogued address, 0 otherwise.
    int Exists(std::string_view address) const;

    // Downloads everything the keys depend on: each key is a label (every asset carrying it) or
    // an address (a scene's, say), merged as a union, with the assets their files refer to. Local
    // content is already in place, so this reads each file once and reports progress 0..1 over
    // the frames it takes; `onProgress` hears every rise, 1 last. Fails with an AssetException:
    // UnknownAddress for a key that is neither, DownloadFailed when a file cannot be read. With
    // `autoRelease` the operation is released as soon as it ends (its status stays readable).
    DownloadOperation DownloadDependenciesAsync(std::vector<std::string> keys, bool autoRelease = true,
                                                std::function<void(float)> onProgress = {});

    // Loads the scene at `address` in single mode: once its file and every asset it refers to
    // are loaded, at the end of a frame its objects are built, inactive, into a new scene named
    // after the file, which becomes the active scene, and every other open scene is unloaded
    // (their objects destroyed; objects kept across scene loads stay). At the end of the next
    // frame, after the old scenes' objects were released, the new roots take their authored
    // active flags. Progress runs 0..0.9 while loading and reaches 1 at activation; `onProgress`
    // hears every rise.
    //
    // Fails with an AssetException: UnknownAddress, LoadFailed (the file or a dependency cannot be
    // read or is no scene), ActivationFailed (the objects cannot be built; the open scenes then
    // stay as they were). A later load replaces one that is still loading, which ends failed
    // with OperationCanceledException; one that is already activating completes first. The
    // scene's assets are released when the scene is unloaded, however that happens.
    SceneLoadOperation LoadSceneAsync(std::string address, std::function<void(float)> onProgress = {});
    // Loads, as LoadSceneAsync does, the one scene whose file name without its folder and ending
    // is exactly `name` ("home" names "Scenes/home.scene"). When no scene, or more than one, has
    // that name, the load fails as a load of an unknown address does: in a later frame, with an
    // UnknownAddress AssetException keyed by `name`, replacing a load that is still loading.
    SceneLoadOperation LoadSceneByNameAsync(std::string name, std::function<void(float)> onProgress = {});

    // Fault injection for tests; read as each load, file read and download starts.
    AssetFaults& Faults() { return _store->Faults(); }

    // Diagnostics and tests: whether the asset is loaded, and by how many loads.
    bool IsLoaded(std::string_view address) const { return _store->IsLoaded(address); }
    int ReferenceCount(std::string_view address) const { return _store->ReferenceCount(address); }

private:
    struct LoadedScene
    {
        Scene* Target;
        std::shared_ptr<Detail::SceneLoadState> Load;
    };

    Detail::AssetStore& Store() const;
    SceneLoadOperation StartSceneLoad(std::string key, std::function<void(float)> onProgress,
                                      AssetOperation<Content::SceneContent> sceneAsset);
    void RunUpdate();
    void RunEndOfFrame();
    void ProcessDownloads();
    void RunDownload(Detail::DownloadState& download);
    void ProcessSceneLoad();
    void BuildScene(const std::shared_ptr<Detail::SceneLoadState>& load);
    void DropUnloadedScenes();
    // At the end of the run: every load, download and scene load still pending ends cancelled.
    void CancelPending();

    Runtime& _runtime;
    std::shared_ptr<IContentStorage> _storage;
    std::shared_ptr<Detail::AssetStore> _store;
    bool _initialized = false;
    std::vector<std::shared_ptr<Detail::DownloadState>> _downloads;
    std::shared_ptr<Detail::SceneLoadState> _loadingScene;
    std::vector<std::shared_ptr<Detail::SceneLoadState>> _activatingScenes;
    std::vector<LoadedScene> _scenes;
    std::vector<Loop::HandlerRegistration> _handlers;
};

}  // namespace Engine::Assets
