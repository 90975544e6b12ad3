#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/SettingsService.h"
#include "game/common/GlobalContextService.h"
#include "game/entities/LevelContextService.h"
#include "game/level/ResourceService.h"
#include "game/save/GameSaveService.h"
#include "game/scopes/GameplayScope.h"
#include "game/start-up/ApplicationPauseHandler.h"
#include "game/start-up/GameLoader.h"
#include "game/ui/root/LoaderWindow.h"
#include "tests/game/scopes/GameBed.h"
#include "tests/support/TempFolder.h"

namespace Quorvane::Testing
{
namespace
{

// Starts the game and steps it until the active scene is `last` (at most `frames` frames): the
// scenes it showed, in order, after the empty one the runtime starts with.
std::vector<std::string> RunUntil(GameBed& bed, const std::string& last, int frames, int* used = nullptr)
{
    std::vector<std::string> reached;
    Engine::Task<void> started = bed.App.Start();
    int frame = 0;
    for (; frame < frames; ++frame)
    {
        bed.Step();
        const std::string& active = bed.Runtime.GetSceneManager().GetActiveScene().GetName();
        if (reached.empty() || reached.back() != active)
        {
            reached.push_back(active);
        }
        if (active == last)
        {
            break;
        }
    }
    EXPECT_TRUE(started.IsCompleted());
    if (used != nullptr)
    {
        *used = frame + 1;
    }
    reached.erase(reached.begin());
    return reached;
}

template <class T>
T* FindInScenes(GameBed& bed)
{
    return bed.Runtime.GetSceneManager().FindObjectOfType<T>(true);
}

TEST(GameStartTest, AFreshPlayerGoesFromTheLoaderThroughHomeIntoTheFirstLevel)
{
    Engine::ScopedLogCapture log;
    GameBed bed;
    int frames = 0;
    EXPECT_EQ(RunUntil(bed, "1", 600, &frames), (std::vector<std::string>{"Loader", "home", "1"}));
    // Well under a second of frames at 60 per second.
    EXPECT_LT(frames, 60);

    const auto context = bed.App.Root()->Resolver()->Resolve<Services::GlobalContextService>();
    EXPECT_EQ(context->GetCurrentLocation(),
              Services::GameLocation::Core(Common::LevelReference::From("forest", 1, 0)));
    // The start-up screen is gone once home was in place; the loader window closes over the level.
    EXPECT_EQ(FindInScenes<Services::GameLoaderScreen>(bed), nullptr);
    EXPECT_TRUE(bed.StepUntil([&] { return FindInScenes<UI::LoaderWindow>(bed) == nullptr; }));
    // The level opens with the stock its scene authors.
    const Scopes::GameplayScope* level = FindInScenes<Scopes::GameplayScope>(bed);
    ASSERT_TRUE(level != nullptr && level->IsBuilt());
    EXPECT_EQ(level->Resolver()->Resolve<Services::ResourceService>()->GetResourcesCopy().ToString(),
              "Food=5,Materials=0");
    // Application pauses still reach the game after the scene changes.
    EXPECT_NE(FindInScenes<Services::ApplicationPauseHandler>(bed), nullptr);
    // The level's services know its start object.
    const Engine::SceneObject* start =
        level->Resolver()->Resolve<Entities::LevelContextService>()->GetStartObject();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetName(), "home");
    for (const auto& entry : log->Entries())
    {
        EXPECT_NE(entry.Level, Engine::ELogLevel::Error) << entry.Message;
    }
}

TEST(GameStartTest, APlayerPastTheFirstLevelsGoesFromHomeToTheMap)
{
    Engine::Testing::TempFolder player;
    {
        GameBed first(player.Path());
        RunUntil(first, "1", 600);
        const auto saves = first.App.Root()->Resolver()->Resolve<Services::GameSaveService>();
        Common::SaveObject& save = saves->GetSaveObjectAndModifySync();
        for (int scene = 1; scene <= 3; ++scene)
        {
            save.LevelData.LevelWon(Common::LevelReference::From("forest", scene, scene - 1), 60, 3, false);
        }
        save.LevelData.SetLocationStatus("forest", Common::LocationStatus::Finished);
    }  // quitting writes the save

    GameBed second(player.Path());
    EXPECT_EQ(RunUntil(second, "map", 600), (std::vector<std::string>{"Loader", "home", "map"}));
}

TEST(GameStartTest, TheLanguageChosenInOneRunIsTheOneShownInTheNext)
{
    Engine::Testing::TempFolder player;
    {
        GameBed first(player.Path());
        RunUntil(first, "1", 600);
        ASSERT_EQ(first.Platform.Localization().SelectedLocale()->Code, "en");
        // What the language window does with the player's choice.
        first.App.Root()->Resolver()->Resolve<Services::SettingsService>()->SetLocale("Deutsch (de)");
        first.Platform.Localization().SelectLocaleByDisplayName("Deutsch (de)");
    }

    GameBed second(player.Path());
    RunUntil(second, "1", 600);
    EXPECT_EQ(second.Platform.Localization().SelectedLocale()->Code, "de");
}

}  // namespace
}  // namespace Quorvane::Testing
