#pragma once

#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/assets/ContentStorage.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "game/scopes/RootScope.h"
#include "game/start-up/GameApplication.h"
#include "game/start-up/GamePlatform.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/GameTestBed.h"

namespace Quorvane::Testing
{

// The game's platform over the shipped content and a fresh persistent folder, with its asset
// system initialised: what main has before it builds the root scope.
struct GameBed
{
    static constexpr float Frame = 1.0f / 60.0f;

    Engine::Testing::TempFolder Folder;
    Engine::Runtime Runtime;
    GamePlatform Platform;
    GameApplication App{Platform};

    // Over a fresh persistent folder, or over `dataFolder` (a player's data kept from an earlier run).
    explicit GameBed(const std::string& dataFolder = {})
        : Platform(Runtime, dataFolder.empty() ? Folder.Path() : dataFolder,
                   std::make_shared<Engine::Assets::ContentFolder>(ContentFolderPath()))
    {
        Engine::Task<void> ready = Platform.Assets().Initialize();
        Step();
        ready.GetResult();
    }

    // The root scope from the shipped template, as the application builds it.
    Scopes::RootScope& BuildRoot()
    {
        Engine::Task<void> building = App.BuildRootScope();
        StepUntil([&] { return building.IsCompleted(); });
        building.GetResult();
        return *App.Root();
    }

    void Step(int frames = 1) { Runtime.Step(Frame, frames); }

    // Steps frames until `done` holds, at most `limit` of them; whether it holds.
    template <class Predicate>
    bool StepUntil(Predicate done, int limit = 120)
    {
        for (int frame = 0; frame < limit && !done(); ++frame)
        {
            Step();
        }
        return done();
    }
};

}  // namespace Quorvane::Testing
