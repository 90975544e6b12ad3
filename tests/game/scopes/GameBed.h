#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/assets/ContentStorage.h"
#include "engine/content/ContentModel.h"
#include "engine/content/References.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/common/GlobalContextService.h"
#include "game/common/TypeModule.h"
#include "game/save/GameSaveService.h"
#include "game/save/SceneSerializationService.h"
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

    // Resumes the first forest level with `texts` as its saved state, through the built root
    // scope's scene-state service, as the level's loading does.
    void Resume(const Common::SceneData::Texts& texts)
    {
        const auto root = App.Root()->Resolver();
        const auto context = root->Resolve<Services::GlobalContextService>();
        context->SetCoreLevel(Common::LevelReference::From("forest", 1, 0));
        root->Resolve<Services::GameSaveService>()->GetSaveObjectSync().SceneData.SetSceneData(
            context->GetCurrentLocation(), texts);
        Engine::CancellationTokenSource level;
        root->Resolve<Services::SceneSerializationService>()->DeserializeScene(level.Token());
    }

    // A shipped template, loaded now, as an authored field refers to it.
    Engine::Content::AssetRef<Engine::Content::Template> LoadTemplate(const std::string& address)
    {
        auto load = Platform.Assets().LoadAssetAsync<Engine::Content::Template>(address);
        StepUntil([&] { return load.IsDone(); }, 10);
        return Engine::Content::AssetRef<Engine::Content::Template>(address, load.Result());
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
