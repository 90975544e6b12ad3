#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/assets/AssetOperation.h"
#include "engine/content/ContentModel.h"
#include "engine/tasks/Task.h"
#include "game/start-up/GamePlatform.h"

namespace Quorvane
{
namespace Scopes
{
class RootScope;
}

// How the game starts: once the asset system is ready, the root scope is made from its template
// on an object kept across scene loads (so it exists before anything of the loader runs), and then
// the loader scene is opened, whose start-up sequence takes the player on to "home".
class GameApplication
{
public:
    static constexpr std::string_view RootScopeAddress = "Scopes/RootScope.template";
    static constexpr std::string_view LoaderSceneName = "Loader";
    // The length of one frame of Run: the game runs at 60 frames per second.
    static constexpr float FrameTime = 1.0f / 60.0f;

    explicit GameApplication(GamePlatform& platform);
    ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // Completes once the loader scene is open; fails when the root scope's template cannot be
    // loaded, when the root scope does not build, or when the loader scene cannot be opened.
    Engine::Task<void> Start();
    // The program's run: starts the game and steps frames of FrameTime, calling `afterFrame` with
    // each frame's number (from 1) once that frame has run, until `frames` frames have run or
    // `afterFrame` answers false; then returns true. The frame's callbacks are guarded one by one
    // (CallbackGuard.h), so an error that still leaves a frame (the start failing, a wait's poll, or
    // `afterFrame` itself) ends the run: it is logged at Error, the runtime's run is ended as at a
    // normal exit (Runtime::Shutdown: every scope is disposed, so the save is written) and Run
    // returns false. Call once.
    bool Run(int frames, const std::function<bool(int frame)>& afterFrame);
    // The first half of Start: the root scope, built, on its kept object.
    Engine::Task<void> BuildRootScope();

    // Null until Start made it.
    Scopes::RootScope* Root() const;

private:
    GamePlatform& _platform;
    // Held for the run: the root scope's template and the assets its fields name.
    Engine::Assets::AssetOperation<Engine::Content::Template> _rootLoad;
};

}  // namespace Quorvane
