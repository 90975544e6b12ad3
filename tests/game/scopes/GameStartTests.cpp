/*
 * Starts the whole game over the shipped content with GameBed and steps it frame by frame,
 * checking which scenes become active and what the save keeps between runs. RunUntil drives the
 * start-up and reports the scene names in order, and FindInScenes then looks up live objects in
 * the loaded scenes. Tests that span two runs share one TempFolder. They put the first bed in an
 * inner block, because its destruction writes the save that the second bed reads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/PointerDevice.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/SettingsService.h"
#include "game/common/GlobalContextService.h"
#include "game/entities/LevelContextService.h"
#include "game/level/GameStateManager.h"
#include "game/level/ResourceService.h"
#include "game/save/GameSaveService.h"
#include "game/scopes/GameplayScope.h"
#include "game/start-up/ApplicationPauseHandler.h"
#include "game/start-up/GameLoader.h"
#include "game/ui/level/CoreGameWindowManager.h"
#include "game/ui/level/ExtraTimeWindow.h"
#include "game/ui/root/BriefingWindow.h"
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
    // The task is held through the loop so its completion can be checked afterwards; the frames
    // stepped below are what move it forward.
    Engine::Task<void> started = bed.App.Start();
    int frame = 0;
    for (; frame < frames; ++frame)
    {
        bed.Step();
        const std::string& active = bed.Runtime.GetSceneManager().GetActiveScene().GetName();
        // A scene stays active for many frames, so a name is recorded when it differs from the
        // last one. Frames showing Loader, Loader, home give Loader, home.
        if (reached.empty() || reached.back() != active)
        {
            reached.push_back(active);
        }
        if (active == last)
        {
            break;
        }
    }
    // The start task must have finished by the time the wanted scene is active, or by the frame
    // limit if that scene did not come.
    EXPECT_TRUE(started.IsCompleted());
    // `frame` counts from zero, so a scene reached in the first step gives 1. When the limit runs
    // out the result is `frames` + 1, for example 601 for 600.
    if (used != nullptr)
    {
        *used = frame + 1;
    }
    // The first name recorded belongs to the scene the runtime began with and is dropped. This
    // needs at least one step, so `frames` must be above zero.
    reached.erase(reached.begin());
    return reached;
}

// Gives null when no such object is found. The tests use that both to wait for a window and to
// check that a screen has gone.
template <class T>
T* FindInScenes(GameBed& bed)
{
    return bed.Runtime.GetSceneManager().FindObjectOfType<T>(true);
}

TEST(GameStartTest, AFreshPlayerGoesFromTheLoaderThroughHomeIntoTheFirstLevel)
{
    // Declared before the bed, so the capture covers the start-up from its first message and
    // outlives the game.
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
    // Stops the test here if the scope is missing or unbuilt, since the next check goes through
    // its resolver.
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
    // Outlives both beds, so what the first run writes is still there for the second.
    Engine::Testing::TempFolder player;
    {
        GameBed first(player.Path());
        // The scenes passed are of no interest here; the run is needed for the root scope and its
        // save service.
        RunUntil(first, "1", 600);
        const auto saves = first.App.Root()->Resolver()->Resolve<Services::GameSaveService>();
        Common::SaveObject& save = saves->GetSaveObjectAndModifySync();
        for (int scene = 1; scene <= 3; ++scene)
        {
            // The last number of a level reference is one below the scene number, so the loop wins
            // levels (1, 0), (2, 1) and (3, 2).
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
        // Starting from "en" makes the "de" found in the second run a result of the choice and not
        // the default.
        ASSERT_EQ(first.Platform.Localization().SelectedLocale()->Code, "en");
        // What the language window does with the player's choice.
        first.App.Root()->Resolver()->Resolve<Services::SettingsService>()->SetLocale("Deutsch (de)");
        // The settings service takes the choice to be kept, and this call switches the language of
        // the running platform.
        first.Platform.Localization().SelectLocaleByDisplayName("Deutsch (de)");
    }

    GameBed second(player.Path());
    RunUntil(second, "1", 600);
    EXPECT_EQ(second.Platform.Localization().SelectedLocale()->Code, "de");
}

TEST(GameStartTest, AFreshPlayersFirstLevelIsPlayedUntilItsTimeRunsOutAndLost)
{
    using EGameState = Services::GameStateManager::EGameState;
    Engine::Testing::TempFolder player;
    {
        Engine::ScopedLogCapture log;
        GameBed bed(player.Path());
        RunUntil(bed, "1", 600);
        const Scopes::GameplayScope* level = nullptr;
        ASSERT_TRUE(bed.StepUntil(
            [&]
            {
                level = FindInScenes<Scopes::GameplayScope>(bed);
                return level != nullptr && level->IsBuilt();
            }));
        const auto states = level->Resolver()->Resolve<Services::GameStateManager>();
        // Subscribing after the level is built means earlier states are missed, so the expected
        // list starts at ApplyBoosters. The vector is declared before the subscription and so
        // outlives it.
        std::vector<EGameState> reached;
        const Engine::DisposablePtr listening = states->OnGameStateChanged().Subscribe(
            [&](const EGameState& state) { reached.push_back(state); });
        ASSERT_TRUE(bed.StepUntil([&] { return states->GetState() == EGameState::Waiting; }));

        // One press anywhere starts play.
        const auto application = bed.App.Root()->Resolver()->Resolve<Engine::Application>();
        bed.Runtime.GetPointer().Press({static_cast<float>(application->GetScreenWidth()) / 2.0f, 10.0f});
        // A frame between press and release lets the game see the pointer held down before it is
        // let go.
        bed.Step();
        bed.Runtime.GetPointer().Release();
        bed.Step();
        EXPECT_EQ(states->GetState(), EGameState::Gameplay);

        // Whole seconds of frames until the clock is out and extra time is offered.
        for (int second = 0; second < 200 && states->GetState() == EGameState::Gameplay; ++second)
        {
            // One step of a full second stands for sixty ordinary frames. The loop ends as soon as
            // the state leaves Gameplay, or after 200 steps, when the assertion below fails.
            bed.Runtime.Step(1.0f);
        }
        ASSERT_EQ(states->GetState(), EGameState::RequestAdditionalTime);
        const auto windows = level->Resolver()->Resolve<UI::CoreGame::CoreGameWindowManager>();
        ASSERT_TRUE(
            bed.StepUntil([&] { return windows->TryGetWindow<UI::CoreGame::ExtraTimeWindow>() != nullptr; }));
        // Closing the window without taking the extra time loses the level. The returned task is
        // dropped because the frames stepped next carry it through.
        windows->TryGetWindow<UI::CoreGame::ExtraTimeWindow>()->Close().Forget();
        ASSERT_TRUE(bed.StepUntil([&] { return states->GetState() == EGameState::Failed; }));
        // The whole sequence is compared, so a skipped, repeated or additional state fails as
        // well.
        EXPECT_EQ(reached, (std::vector<EGameState>{EGameState::ApplyBoosters, EGameState::Waiting,
                                                    EGameState::Gameplay, EGameState::RequestAdditionalTime,
                                                    EGameState::Failed}));
        // The lost-life scene ends in the level's briefing, short while no booster is unlocked.
        ASSERT_TRUE(bed.StepUntil([&] { return FindInScenes<UI::BriefingWindow>(bed) != nullptr; }, 300));
        EXPECT_EQ(FindInScenes<UI::BriefingWindow>(bed)->GetSkin(), UI::BriefingWindow::ESkin::Short);
        // A whole level played on shipped content finds everything it asks for.
        for (const auto& entry : log->Entries())
        {
            EXPECT_NE(entry.Level, Engine::ELogLevel::Error) << entry.Message;
        }
    }  // quitting writes the save

    GameBed second(player.Path());
    // Stops at home, before the first level's scene becomes active again, so the save is read as
    // the lost run left it.
    RunUntil(second, "home", 600);
    const Common::SaveObject& save =
        second.App.Root()->Resolver()->Resolve<Services::GameSaveService>()->GetSaveObjectSync();
    // A lost level must leave neither a level to recover nor scene data for it; otherwise the next
    // run would have a finished attempt to resume.
    EXPECT_FALSE(save.SceneData.RecoverCoreLevel.IsValid());
    EXPECT_FALSE(save.SceneData
                     .GetSceneData(Services::GameLocation::Core(Common::LevelReference::From("forest", 1, 0)))
                     .has_value());
}

}  // namespace
}  // namespace Quorvane::Testing
