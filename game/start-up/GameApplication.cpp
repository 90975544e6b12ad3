/*
 * Brings the game up and drives its frames. Run launches the start-up task, then steps the runtime
 * and looks at that task after each step until it has finished. Start-up itself has a fixed order:
 * asset system, root scope, then the loader scene. Exceptions thrown in the frame loop end in
 * Run's handlers, which shut the runtime down and answer false.
 */
#include "game/start-up/GameApplication.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Runtime.h"
#include "engine/content/ContentBuilder.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/scopes/RootScope.h"

namespace Quorvane
{

GameApplication::GameApplication(GamePlatform& platform) : _platform(platform) {}

GameApplication::~GameApplication() = default;

Scopes::RootScope* GameApplication::Root() const
{
    return _platform.GetRuntime().GetServices().TryGet<Scopes::RootScope>();
}

Engine::Task<void> GameApplication::Start()
{
    co_await BuildRootScope();
    co_await _platform.Assets().LoadSceneByNameAsync(std::string(LoaderSceneName));
}

bool GameApplication::Run(int frames, const std::function<bool(int frame)>& afterFrame)
{
    Engine::Runtime& runtime = _platform.GetRuntime();
    Engine::Task<void> started = Start();
    std::string failure;
    try
    {
        for (int frame = 1; frame <= frames; ++frame)
        {
            runtime.Step(FrameTime);
            if (started.IsValid() && started.IsCompleted())
            {
                // The exchange leaves an empty task behind, so IsValid fails on later frames and
                // the result is taken only once. GetResult is what brings a start-up failure into
                // this try block.
                std::exchange(started, {}).GetResult();
            }
            // Stopping early still counts as success: with `frames` at 600 and a callback that
            // answers false at frame 3, three steps run and Run returns true.
            if (!afterFrame(frame))
            {
                break;
            }
        }
        return true;
    }
    catch (const std::exception& error)
    {
        failure = error.what();
    }
    catch (...)
    {
        failure = "an exception that is not a std::exception";
    }
    Engine::Log::Error("The game stopped: " + failure);
    // Ended here rather than when the platform goes, so that the save is written whatever the
    // caller does next.
    runtime.Shutdown();
    return false;
}

Engine::Task<void> GameApplication::BuildRootScope()
{
    Engine::Assets::AssetSystem& assets = _platform.Assets();
    if (!assets.IsInitialized())
    {
        co_await assets.Initialize();
    }

    _rootLoad = assets.LoadAssetAsync<Engine::Content::Template>(RootScopeAddress);
    const std::shared_ptr<const Engine::Content::Template> rootTemplate = co_await _rootLoad;

    Engine::SceneManager& scenes = _platform.GetRuntime().GetSceneManager();
    Engine::SceneObject& holder = Engine::Content::Instantiate(*rootTemplate);
    scenes.KeepAcrossSceneLoads(holder);
    // Root reads the runtime's services, so this checks that instantiating the template really put
    // a RootScope there, before the loader scene is requested.
    if (Root() == nullptr)
    {
        throw Engine::InvalidOperationException("The root scope did not build");
    }
}

}  // namespace Quorvane
