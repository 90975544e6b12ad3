#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audio/MusicService.h"
#include "game/common/GlobalContextService.h"
#include "game/data/DataObjects.h"
#include "game/data/RemoteSettingsService.h"
#include "game/entities/LevelContextService.h"
#include "game/level/RequestAdditionalTimeGameState.h"
#include "game/ui/level/ExtraTimeWindow.h"
#include "game/ui/level/LostLifeWindow.h"
#include "game/ui/level/PauseWindow.h"
#include "game/ui/root/BriefingWindow.h"
#include "game/ui/root/RootWindowManager.h"
#include "tests/game/content/ForestRun.h"
#include "tests/support/TempFolder.h"

namespace Quorvane::Testing
{
namespace
{

using EGameState = ForestRun::EGameState;

// The first forest level started by one press on empty ground and left alone: the clock runs out,
// the extra time is bought once, the clock runs out again and the level is lost. What follows the
// loss (the lost-life scene, the briefing) forgets the level, so the next start is a fresh one.
TEST(ForestLevelFailureTest, ALevelLeftAloneRunsOutOfTimeTwiceAndIsLostForGood)
{
    Engine::Testing::TempFolder folder;
    const Common::LevelReference first = Common::LevelReference::From("forest", 1, 0);
    {
        ForestRun run(folder.Path());
        ASSERT_TRUE(run.StepUntilWaiting());
        const auto clock = run.Resolve<Services::TimeService>();
        const auto windows = run.Resolve<UI::CoreGame::CoreGameWindowManager>();
        const auto context = run.Resolve<Entities::LevelContextService>();
        const auto offers = run.Resolve<Services::RequestAdditionalTimeGameState>();
        const LevelScript script = LevelScript::Load("forest-1-lost");
        ASSERT_EQ(script.Steps.size(), 2u);

        // The press on the ground starts play; the whole clock runs out and the offer opens.
        run.Player->Play(script.Steps[0]);
        EXPECT_NEAR(run.PlaySeconds(), clock->GetOriginalTime(), 1.5f / 60.0f);
        EXPECT_EQ(run.States->GetState(), EGameState::RequestAdditionalTime);
        const UI::CoreGame::ExtraTimeWindow* offer =
            windows->TryGetWindow<UI::CoreGame::ExtraTimeWindow>().Get();
        ASSERT_NE(offer, nullptr);
        const auto economy = run.Resolve<Services::RemoteSettings::RemoteSettingsService>()
                                 ->TryGetSync<DataObjects::FromBalancy::CoinsEconomy>();
        ASSERT_NE(economy, nullptr);
        EXPECT_EQ(offer->Args.Seconds, economy->ExtraTimeSeconds);
        EXPECT_EQ(offer->Args.ShowCount, 1);
        const float extraSeconds = static_cast<float>(offer->Args.Seconds + 1);

        // Bought: play goes on with the offer's seconds and one more.
        run.Player->Play(script.Steps[1]);
        EXPECT_EQ(run.States->GetState(), EGameState::Gameplay);
        EXPECT_TRUE(context->GetIsExtraTimeUsedOnLevel());
        EXPECT_GT(clock->GetRestTime(), extraSeconds - 1.0f);
        EXPECT_LE(clock->GetRestTime(), extraSeconds);

        // The second time-out loses the level in the frame it comes: no second offer.
        ASSERT_TRUE(run.Bed.StepUntil([&] { return run.States->GetState() != EGameState::Gameplay; },
                                      static_cast<int>(extraSeconds) * 60 + 60));
        EXPECT_EQ(run.States->GetState(), EGameState::Failed);
        EXPECT_EQ(offers->GetShowCount(), 1);
        EXPECT_EQ(windows->TryGetWindow<UI::CoreGame::ExtraTimeWindow>().Get(), nullptr);
        EXPECT_NEAR(run.PlaySeconds(), clock->GetOriginalTime() + extraSeconds, 1.5f / 60.0f);

        // The lost-life scene runs its follow-up: the briefing of the same level, a root window.
        ASSERT_TRUE(run.Bed.StepUntil(
            [&] { return windows->TryGetWindow<UI::CoreGame::LostLifeWindow>().Get() != nullptr; }, 30));
        const auto rootWindows = run.Resolve<UI::RootWindowManager>();
        ASSERT_TRUE(run.Bed.StepUntil(
            [&] { return rootWindows->TryGetWindow<UI::BriefingWindow>().Get() != nullptr; },
            static_cast<int>(UI::CoreGame::LostLifeWindow::Duration * 60) + 30));
        const UI::BriefingWindow& briefing = *rootWindows->TryGetWindow<UI::BriefingWindow>().Get();
        EXPECT_EQ(briefing.Args.Level, first);
        EXPECT_EQ(briefing.Args.CloseAction, UI::BriefingWindow::ECloseAction::Home);

        // Nothing is left to resume.
        const Common::SaveObject& save = run.Resolve<Services::GameSaveService>()->GetSaveObjectSync();
        EXPECT_FALSE(save.SceneData.RecoverCoreLevel.IsValid());
        EXPECT_FALSE(
            save.SceneData.GetSceneData(run.Resolve<Services::GlobalContextService>()->GetCurrentLocation())
                .has_value());
        run.Quit();
        EXPECT_EQ(run.Errors(), std::vector<std::string>{});
    }

    // The next start routes as for a player who won nothing: into the first level, fresh. The
    // player quits it while the level's music fades in, which is no error either.
    ForestRun next(folder.Path());
    EXPECT_FALSE(next.Resolve<Services::GlobalContextService>()->IsRecoverMode);
    EXPECT_EQ(next.Resolve<Services::GlobalContextService>()->GetCurrentLevelReference(), first);
    EXPECT_TRUE(next.StepUntilWaiting());
    EXPECT_EQ(
        next.Resolve<UI::CoreGame::CoreGameWindowManager>()->TryGetWindow<UI::CoreGame::PauseWindow>().Get(),
        nullptr);
    const auto music = next.Resolve<Core::Audio::MusicService>();
    ASSERT_TRUE(next.Bed.StepUntil([&] { return music->IsSwitching(); }, 30));
    next.Quit();
    EXPECT_EQ(next.Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Quorvane::Testing
