#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/assets/ContentStorage.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "game/common/TypeModule.h"
#include "game/scopes/GameplayScope.h"
#include "game/scopes/RootScope.h"
#include "game/start-up/GameApplication.h"
#include "game/start-up/GamePlatform.h"
#include "tests/game/GameTestBed.h"
#include "tests/support/HeadlessRuntime.h"

namespace Quorvane::Testing
{

// The game's platform over the shipped content and a fresh persistent folder, with its asset
// system initialised: what main has before it builds the root scope. The game's platform makes
// its own systems and registry; the headless runtime gives it the folder, the runtime and frames.
struct GameBed : Engine::Testing::HeadlessRuntime
{
    static constexpr float Frame = 1.0f / 60.0f;

    GamePlatform Platform;
    GameApplication App{Platform};

    // Over a fresh persistent folder, or over `dataFolder` (a player's data kept from an earlier run);
    // over the shipped content, or over `content` in its place.
    explicit GameBed(const std::string& dataFolder = {},
                     std::shared_ptr<Engine::Assets::IContentStorage> content = nullptr)
        : HeadlessRuntime(Common::TypeModuleName, Frame)
        , Platform(Runtime, dataFolder.empty() ? Folder.Path() : dataFolder,
                   content != nullptr ? std::move(content)
                                      : std::make_shared<Engine::Assets::ContentFolder>(ContentFolderPath()))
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

    // Steps until a level scope of the loaded scenes is built, at most `limit` frames; the scope,
    // or null when none was built by then.
    Scopes::GameplayScope* StepUntilLevelBuilt(int limit = 600)
    {
        Scopes::GameplayScope* level = nullptr;
        StepUntil(
            [&]
            {
                level = Runtime.GetSceneManager().FindObjectOfType<Scopes::GameplayScope>(true);
                return level != nullptr && level->IsBuilt();
            },
            limit);
        return level != nullptr && level->IsBuilt() ? level : nullptr;
    }
};

}  // namespace Quorvane::Testing
