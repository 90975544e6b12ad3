/*
 * Turns calls for assets, downloads and scenes into operations that the frame loop finishes later.
 * Calls only record state here or in the shared store. The update handler then advances the store,
 * the downloads and the one loading scene, in that order, and the end-of-frame handler activates
 * scenes built a frame earlier before it builds the next. A scene load therefore moves from the
 * loading slot to the activating list and then to the list of open scenes, whose records hold its
 * asset until the scene is gone. Initialize must succeed first, since both handlers return early
 * and the store accessor throws until then.
 */
#include "engine/assets/AssetSystem.h"

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

#include "engine/assets/AssetException.h"
#include "engine/content/ContentBuilder.h"
#include "engine/core/Assert.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/LoopAwaitables.h"

namespace Engine::Assets
{

namespace
{

Task<void> CompleteInNextFrame()
{
    co_await NextFrame();
}

// "Scenes/home.scene" -> "home": the name without its folder and its ending.
std::string_view FileNameOf(std::string_view address)
{
    // Only the last slash and the last dot after it count, so "a.b/c.d.scene" gives "c.d". The dot
    // is searched for in the file part alone; otherwise the dot of a folder could cut a name that
    // has no ending. The result is a view into the argument and lives no longer than it.
    const std::size_t slash = address.rfind('/');
    std::string_view file = slash == std::string_view::npos ? address : address.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    return dot == std::string_view::npos ? file : file.substr(0, dot);
}

std::exception_ptr DownloadFailure(const std::string& key, const std::string& message)
{
    return std::make_exception_ptr(AssetException(EAssetError::DownloadFailed, key, message));
}

}  // namespace

AssetSystem::AssetSystem(Runtime& runtime, std::shared_ptr<IContentStorage> storage,
                         const Content::ComponentTypes& types)
    : _runtime(runtime)
    , _storage(std::move(storage))
{
    // Checked before the next statement dereferences the storage to build the store.
    ENGINE_ASSERT(_storage != nullptr, "The asset system needs a content storage");
    _store = std::make_shared<Detail::AssetStore>(runtime.GetLoop(), *_storage, types);
    Loop& loop = runtime.GetLoop();
    // The handlers capture a bare this, so their registrations must not outlive the object.
    _handlers.push_back(loop.AddHandler(
        EPhase::UpdateAwaits, [this] { RunUpdate(); }, "AssetSystem"));
    _handlers.push_back(loop.AddHandler(
        EPhase::EndOfFrame, [this] { RunEndOfFrame(); }, "AssetSystem"));
    _handlers.push_back(loop.AddShutdownHandler([this] { CancelPending(); }));
}

AssetSystem::~AssetSystem()
{
    // Only the callbacks are dropped here; operations still pending are ended by the shutdown
    // handler, not by destruction.
    _handlers.clear();
}

// A plain function rather than a coroutine: all the work runs inside the call, and only the
// returned task waits for a frame. A second call after success throws directly, while content
// errors come back as a failed task and leave the flag unset, so the call can be repeated.
Task<void> AssetSystem::Initialize()
{
    if (_initialized)
    {
        throw InvalidOperationException("The asset system is initialized already");
    }
    std::vector<Content::ContentError> errors;
    AssetCatalogue catalogue = AssetCatalogue::Build(*_storage, errors);
    // Game code finds shaders by name at any time, without a load: every one is read now.
    std::vector<std::shared_ptr<const Shader>> shaders = _store->Loader().ReadShaders(catalogue, errors);
    // Catalogue and shader errors share one list, so a failure reports both kinds together.
    // Testing it before the loop below keeps a failed call from defining some of the shaders.
    if (!errors.empty())
    {
        return Task<void>::FromException(
            std::make_exception_ptr(Content::ContentException(std::move(errors))));
    }
    for (std::shared_ptr<const Shader>& shader : shaders)
    {
        _runtime.GetShaders().Define(std::move(shader));
    }
    // Moved into the store only now, because reading the shaders above still needed the local
    // catalogue. The flag follows it, so code that passes the check in Store finds the catalogue
    // in place.
    _store->SetCatalogue(std::move(catalogue));
    _initialized = true;
    return CompleteInNextFrame();
}

Detail::AssetStore& AssetSystem::Store() const
{
    if (!_initialized)
    {
        throw InvalidOperationException("The asset system is not initialized");
    }
    return *_store;
}

const AssetCatalogue& AssetSystem::Catalogue() const
{
    return Store().Catalogue();
}

int AssetSystem::Exists(std::string_view address) const
{
    return Store().Find(address) != nullptr ? 1 : 0;
}

DownloadOperation AssetSystem::DownloadDependenciesAsync(std::vector<std::string> keys, bool autoRelease,
                                                         std::function<void(float)> onProgress)
{
    // Throws before anything is queued when the system is not initialized.
    Detail::AssetStore& store = Store();
    auto download = std::make_shared<Detail::DownloadState>();
    download->Keys = std::move(keys);
    download->StartFrame = store.Frame();
    download->Frames = std::max(1, store.Faults().OperationFrames);
    download->AutoRelease = autoRelease;
    download->OnProgress = std::move(onProgress);
    _downloads.push_back(download);
    return DownloadOperation(download);
}

SceneLoadOperation AssetSystem::LoadSceneAsync(std::string address, std::function<void(float)> onProgress)
{
    AssetOperation<Content::SceneContent> sceneAsset = LoadAssetAsync<Content::SceneContent>(address);
    // The address is moved only here, after the asset load above has used it.
    return StartSceneLoad(std::move(address), std::move(onProgress), std::move(sceneAsset));
}

SceneLoadOperation AssetSystem::LoadSceneByNameAsync(std::string name, std::function<void(float)> onProgress)
{
    Detail::AssetStore& store = Store();
    std::vector<std::string> matches;
    for (const CatalogueEntry& entry : store.Catalogue().Entries())
    {
        // The lookup through the store leaves out scenes hidden by a fault, so such a scene
        // neither matches nor makes a name ambiguous.
        if (entry.Kind == EAssetKind::Scene && FileNameOf(entry.Address) == name &&
            store.Find(entry.Address) != nullptr)
        {
            matches.push_back(entry.Address);
        }
    }
    if (matches.size() == 1)
    {
        return LoadSceneAsync(std::move(matches.front()), std::move(onProgress));
    }
    std::string message = "No scene is named '" + name + "'";
    if (!matches.empty())
    {
        message = "More than one scene is named '" + name + "':";
        for (const std::string& address : matches)
        {
            message += " " + address;
        }
    }
    // The failure travels as an ordinary scene asset that fails, so replacing an earlier load and
    // reporting the error take the same path as a real load.
    AssetOperation<Content::SceneContent> failed(store.FailedLoad(
        name, &Detail::Accepts<Content::SceneContent>,
        std::make_exception_ptr(AssetException(EAssetError::UnknownAddress, name, message))));
    return StartSceneLoad(std::move(name), std::move(onProgress), std::move(failed));
}

SceneLoadOperation AssetSystem::StartSceneLoad(std::string key, std::function<void(float)> onProgress,
                                               AssetOperation<Content::SceneContent> sceneAsset)
{
    auto load = std::make_shared<Detail::SceneLoadState>();
    load->Address = std::move(key);
    load->OnProgress = std::move(onProgress);
    load->SceneAsset = std::move(sceneAsset);
    // The new load is in place before the earlier one hears that it was replaced, so that a load
    // started from that news replaces this one in turn.
    std::shared_ptr<Detail::SceneLoadState> earlier = std::exchange(_loadingScene, load);
    // Only a load still in the loading slot can be replaced; one already built has left it. Its
    // asset is released before it fails, so code that reacts to the failure finds the reference
    // given up.
    if (earlier != nullptr)
    {
        if (earlier->SceneAsset.IsValid())
        {
            earlier->SceneAsset.Release();
        }
        earlier->Fail(std::make_exception_ptr(OperationCanceledException(
            "The load of the scene '" + earlier->Address + "' was replaced by a later scene load")));
    }
    return SceneLoadOperation(load);
}

void AssetSystem::RunUpdate()
{
    if (!_initialized)
    {
        return;
    }
    // The store goes first, so the scene step below sees progress and failures of this same frame.
    _store->Process();
    ProcessDownloads();
    ProcessSceneLoad();
}

void AssetSystem::ProcessDownloads()
{
    const std::int64_t frame = _store->Frame();
    // A copy: completions may start downloads or release these.
    const auto downloads = _downloads;
    for (const auto& download : downloads)
    {
        // A download released by its owner, or already ended, leaves the list without running.
        if (!download->Valid || download->IsDone())
        {
            std::erase(_downloads, download);
            continue;
        }
        // With a start at frame 10 and 4 frames, frames 11, 12 and 13 report 0.25, 0.5 and 0.75,
        // and frame 14 runs the download. In the starting frame elapsed is 0 and nothing happens.
        const std::int64_t elapsed = frame - download->StartFrame;
        if (elapsed <= 0)
        {
            continue;
        }
        if (elapsed < download->Frames)
        {
            download->ReportProgress(static_cast<float>(elapsed) / static_cast<float>(download->Frames));
            continue;
        }
        // Taken off the list and, with auto release, marked released before it ends, so code that
        // runs on completion already sees the final state.
        std::erase(_downloads, download);
        if (download->AutoRelease)
        {
            download->Valid = false;
        }
        try
        {
            RunDownload(*download);
            download->Succeed();
        }
        catch (...)
        {
            download->Fail(std::current_exception());
        }
    }
}

// Walks breadth first from the keys through the assets their files refer to, and reports a failure
// by throwing, which the caller turns into the failed state.
void AssetSystem::RunDownload(Detail::DownloadState& download)
{
    const AssetFaults& faults = _store->Faults();
    const AssetCatalogue& catalogue = _store->Catalogue();
    std::string what;
    for (const std::string& key : download.Keys)
    {
        what += (what.empty() ? "" : ", ") + key;
    }
    if (faults.FailDownloads)
    {
        std::rethrow_exception(DownloadFailure(what, "The download of '" + what + "' failed"));
    }
    std::deque<const CatalogueEntry*> queue;
    std::set<std::string, std::less<>> seen;
    const auto add = [&](const CatalogueEntry* entry)
    {
        // The set of seen addresses queues each asset once, which merges overlapping keys and ends
        // the walk when assets refer to each other in a circle. A null entry, from a reference the
        // store does not find, is skipped without failing.
        if (entry != nullptr && seen.insert(entry->Address).second)
        {
            queue.push_back(entry);
        }
    };
    for (const std::string& key : download.Keys)
    {
        // A key that is both a label and an address is taken as the label.
        if (catalogue.HasLabel(key))
        {
            if (faults.FailingLabels.contains(key))
            {
                std::rethrow_exception(
                    DownloadFailure(key, "The download of the label '" + key + "' failed"));
            }
            for (const CatalogueEntry* entry : catalogue.WithLabel(key))
            {
                add(_store->Find(entry->Address));
            }
        }
        else if (const CatalogueEntry* entry = _store->Find(key))
        {
            add(entry);
        }
        else
        {
            throw AssetException(EAssetError::UnknownAddress, key, "No asset or label '" + key + "'");
        }
    }
    while (!queue.empty())
    {
        const CatalogueEntry& entry = *queue.front();
        queue.pop_front();
        // The contents are not kept; the read only shows that the file is there.
        if (faults.FailingAddresses.contains(entry.Address) || !_storage->ReadFile(entry.Address))
        {
            std::rethrow_exception(
                DownloadFailure(entry.Address, "'" + entry.Address + "' could not be downloaded"));
        }
        // Only these kinds are searched for further references; other kinds are read and go no
        // further.
        if (entry.Kind == EAssetKind::Scene || entry.Kind == EAssetKind::Template ||
            entry.Kind == EAssetKind::DataAsset)
        {
            // Content errors show when the asset loads; here only what it refers to matters.
            std::vector<Content::ContentError> ignored;
            for (const Content::ContentDependency& dependency :
                 _store->Loader().Prepare(entry, ignored).Dependencies)
            {
                add(_store->Find(dependency.Address));
            }
        }
    }
}

void AssetSystem::ProcessSceneLoad()
{
    if (_loadingScene == nullptr)
    {
        return;
    }
    const std::shared_ptr<Detail::SceneLoadState> load = _loadingScene;
    // Success is left for the end of the frame, where the scene is built. The slot is emptied
    // before the failure is announced, so a new load started in response does not find this one as
    // its predecessor.
    if (load->SceneAsset.Status() == EOperationStatus::Failed)
    {
        _loadingScene.reset();
        load->Fail(load->SceneAsset.Exception());
        return;
    }
    // An asset at 0.5 reports 0.45; the last tenth is kept for activation.
    load->ReportProgress(0.9f * load->SceneAsset.Progress());
}

void AssetSystem::RunEndOfFrame()
{
    if (!_initialized)
    {
        return;
    }
    DropUnloadedScenes();
    // The list is taken before any scene is built below, so a scene built in this call waits for
    // the next end of frame to activate.
    const auto activating = std::exchange(_activatingScenes, {});
    for (const auto& load : activating)
    {
        for (std::size_t i = 0; i < load->Roots.size(); ++i)
        {
            // A root may have been destroyed since the build, which leaves its handle empty. Roots
            // and flags are matched by index, so such a root is passed over, not removed.
            if (SceneObject* root = load->Roots[i].Get())
            {
                root->SetActive(load->Active[i]);
            }
        }
        load->Roots.clear();
        load->Activating = false;
        // The scene may have been unloaded between build and activation. No record is then added
        // to release its asset later, so that happens here, and the load still succeeds but with
        // no scene.
        if (_runtime.GetSceneManager().IsLoaded(load->LoadedScene))
        {
            _scenes.push_back({load->LoadedScene, load});
        }
        else
        {
            load->LoadedScene = nullptr;
            if (load->SceneAsset.IsValid())
            {
                load->SceneAsset.Release();
            }
        }
        load->Succeed();
    }
    if (_loadingScene != nullptr && _loadingScene->SceneAsset.Status() == EOperationStatus::Succeeded)
    {
        // Emptying the slot first means a later load can no longer replace this one.
        BuildScene(std::exchange(_loadingScene, nullptr));
    }
}

void AssetSystem::BuildScene(const std::shared_ptr<Detail::SceneLoadState>& load)
{
    SceneManager& scenes = _runtime.GetSceneManager();
    const std::shared_ptr<const Content::SceneContent> content = load->SceneAsset.Result();
    Scene& scene = scenes.CreateScene(content->Name());
    std::vector<Content::ContentError> errors;
    Content::BuiltContent built;
    try
    {
        // A thrown exception becomes one more content error, so both kinds of failure reach the
        // same cleanup.
        built = Content::ContentBuilder::Build(content->Document(), &scene, nullptr, errors);
    }
    catch (const std::exception& error)
    {
        errors.push_back({load->Address, "", error.what()});
    }
    // The other scenes are untouched up to here, so undoing a failure takes only unloading the new
    // scene and releasing its asset.
    if (!errors.empty())
    {
        scenes.UnloadScene(scene);
        load->SceneAsset.Release();
        load->Fail(std::make_exception_ptr(
            AssetException(EAssetError::ActivationFailed, load->Address,
                           "Could not activate the scene '" + load->Address +
                               "': " + Content::ContentException(std::move(errors)).what())));
        return;
    }
    // The new scene becomes active before the others go, so the active scene is not among those
    // unloaded.
    scenes.SetActiveScene(scene);
    for (Scene* other : scenes.GetLoadedScenes())
    {
        if (other != &scene)
        {
            scenes.UnloadScene(*other);
        }
    }
    for (SceneObject* root : built.Roots)
    {
        load->Roots.emplace_back(root);
    }
    // Kept in the order of the roots, since activation pairs the two by index.
    load->Active = std::move(built.Active);
    load->LoadedScene = &scene;
    load->Activating = true;
    _activatingScenes.push_back(load);
}

// Each list is emptied before its operations fail, so code that reacts cannot change the list
// being walked. Operations already ended keep their result.
void AssetSystem::CancelPending()
{
    const auto cancel = [](Detail::OperationState& state, const std::string& what)
    {
        if (!state.IsDone())
        {
            state.Fail(std::make_exception_ptr(OperationCanceledException(what + " ended with the run")));
        }
    };
    if (const std::shared_ptr<Detail::SceneLoadState> loading = std::exchange(_loadingScene, nullptr))
    {
        cancel(*loading, "The load of the scene '" + loading->Address + "'");
    }
    for (const auto& activating : std::exchange(_activatingScenes, {}))
    {
        cancel(*activating, "The load of the scene '" + activating->Address + "'");
    }
    for (const auto& download : std::exchange(_downloads, {}))
    {
        cancel(*download, "A download");
    }
    _store->CancelPending();
}

void AssetSystem::DropUnloadedScenes()
{
    const SceneManager& sceneManager = _runtime.GetSceneManager();
    const auto isLoaded = [&sceneManager](const LoadedScene& scene)
    { return sceneManager.IsLoaded(scene.Target); };
    // Checked every frame: nothing is built unless a scene went.
    if (std::all_of(_scenes.begin(), _scenes.end(), isLoaded))
    {
        return;
    }
    // The records are split and the kept ones stored back before any release, so the list is
    // already consistent when assets are let go.
    std::vector<LoadedScene> kept;
    std::vector<LoadedScene> dropped;
    for (LoadedScene& scene : _scenes)
    {
        (isLoaded(scene) ? kept : dropped).push_back(std::move(scene));
    }
    _scenes = std::move(kept);
    for (LoadedScene& scene : dropped)
    {
        // Compared by address only: the scene itself is gone by now.
        scene.Load->LoadedScene = nullptr;
        if (scene.Load->SceneAsset.IsValid())
        {
            scene.Load->SceneAsset.Release();
        }
    }
}

}  // namespace Engine::Assets
