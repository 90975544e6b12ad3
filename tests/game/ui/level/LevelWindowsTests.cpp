/*
 * Opens level windows in a bed stepped frame by frame and checks when each one lets its
 * consequence happen: after a span of frame time, or once the window is gone. A test shows a
 * window, steps until the returned task completes, then reads the window reference next to the
 * game state, the clock or the pause flag. References to a destroyed window turn false, which is
 * how the tests tell that it is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/streams/CompositeDisposable.h"
#include "framework/app-services/PauseService.h"
#include "game/entities/LevelContextService.h"
#include "game/level/GameStateManager.h"
#include "game/level/TimeService.h"
#include "game/ui/level/ApplyBoosterWindow.h"
#include "game/ui/level/ExtraTimeWindow.h"
#include "game/ui/level/LostLifeWindow.h"
#include "game/ui/level/PauseWindow.h"
#include "game/ui/level/UITimebar.h"
#include "game/ui/level/VictoryWindow.h"
#include "tests/game/ui/level/LevelInterfaceBed.h"

namespace Quorvane::Testing
{
namespace
{

using namespace UI::CoreGame;
using DataObjects::FromBalancy::BoosterType;

class LevelWindowsTest : public ::testing::Test
{
protected:
    // The test framework constructs a new fixture for each test, so state, clock and windows start
    // afresh every time.
    LevelWindowsTest() { _bed.BuildLevel(); }

    LevelInterfaceBed _bed;
};

TEST_F(LevelWindowsTest, TheLostLifeWindowRunsItsFollowUpAfterTwoPointTwoSecondsOfFrameTimeUnlessItIsGone)
{
    int followUps = 0;
    auto showing = _bed.Windows->Show<LostLifeWindow>([&] { ++followUps; });
    // 2.2 s are 132 frames of 1/60 s.
    _bed.Step(131);
    EXPECT_EQ(followUps, 0);
    // 131 frames come to about 2.183 s, just short of the delay. Two more make 133, one past the
    // nominal 132, which leaves room for rounding in the summed frame times.
    _bed.Step(2);
    EXPECT_EQ(followUps, 1);
    _bed.Step(300);
    EXPECT_EQ(followUps, 1);
    // The window outlives its follow-up: 300 frames later the reference still holds.
    EXPECT_TRUE(showing.GetResult());

    auto left = _bed.Windows->Show<LostLifeWindow>([&] { ++followUps; });
    _bed.Step(60);
    // Destroyed after 60 frames, one second into its 2.2 s. The 300 frames that follow run well
    // past the deadline, so an unchanged count shows that the follow-up went with the window.
    Engine::Destroy(left.GetResult()->GetSceneObject());
    _bed.Step(300);
    EXPECT_EQ(followUps, 1);
}

TEST_F(LevelWindowsTest, ThePauseWindowResumesTheLevelOnlyOnceItIsGone)
{
    const auto pause = _bed.Level->Resolve<Core::Services::PauseService>();
    pause->TogglePause(true);
    const auto window = _bed.Open<PauseWindow>();
    std::vector<std::string> seen;
    Engine::CompositeDisposable listening;
    // Each entry joins the pause flag to whether the window still exists, which pins down the
    // order of the two. Subscribing reports the current value straight away, hence the first entry
    // "paused open".
    listening.Add(pause->IsPaused().Subscribe(
        [&](const bool& paused)
        { seen.push_back(std::string(paused ? "paused" : "running") + (window ? " open" : " gone")); }));

    auto resuming = window->Resume();
    EXPECT_TRUE(window->IsHiding());
    // A second call while the window is hiding comes back already completed and adds no entry of
    // its own.
    EXPECT_TRUE(window->Resume().IsCompleted());
    EXPECT_TRUE(_bed.StepUntil([&] { return resuming.IsCompleted(); }));
    resuming.GetResult();
    EXPECT_EQ(seen, (std::vector<std::string>{"paused open", "running gone"}));
}

TEST_F(LevelWindowsTest, TheApplyBoosterWindowDestroysItselfOnceItsOpeningIsDone)
{
    auto showing = _bed.Windows->Show<ApplyBoosterWindow>(BoosterType::SpeedOnLevel);
    // The window is fetched while its showing is still pending, because by the time the showing
    // completes the window is destroyed and the result is empty.
    const Engine::Ref<ApplyBoosterWindow> window = _bed.Windows->TryGetWindow<ApplyBoosterWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Args, BoosterType::SpeedOnLevel);
    auto destroyed = window->WaitUntilDestroy();

    EXPECT_TRUE(_bed.StepUntil([&] { return showing.IsCompleted(); }));
    EXPECT_FALSE(showing.GetResult());
    EXPECT_FALSE(window);
    // The wait for destruction is checked one frame after the showing has ended.
    _bed.Step();
    EXPECT_TRUE(destroyed.IsCompleted());
    EXPECT_FALSE(_bed.Windows->IsShowAnything());
}

// Each action runs once the window is gone; only the first action of a window acts.
TEST_F(LevelWindowsTest, BuyingExtraTimeAddsTheOffersSecondsAndOneAndPlaysOnWhileClosingFails)
{
    using EGameState = Services::GameStateManager::EGameState;
    const auto context = _bed.Level->Resolve<Entities::LevelContextService>();
    _bed.States->SetState(EGameState::RequestAdditionalTime);
    const float before = _bed.Clock->GetRestTime();
    const auto bought = _bed.Open<ExtraTimeWindow>({.Price = 90, .Seconds = 30, .ShowCount = 1});
    EXPECT_EQ(bought->Args.Price, 90);
    EXPECT_EQ(bought->Args.ShowCount, 1);

    auto buying = bought->Buy();
    // Closing during the purchase is ignored: it completes at once, and the state ends as
    // Gameplay, not Failed.
    EXPECT_TRUE(bought->Close().IsCompleted());
    EXPECT_FALSE(context->GetIsExtraTimeUsedOnLevel());
    EXPECT_EQ(_bed.States->GetState(), EGameState::RequestAdditionalTime);
    EXPECT_TRUE(_bed.StepUntil([&] { return buying.IsCompleted(); }));
    buying.GetResult();
    EXPECT_FALSE(bought);
    EXPECT_TRUE(context->GetIsExtraTimeUsedOnLevel());
    // 30 offered seconds plus one make 31. The comparison with the earlier reading also relies on
    // the clock standing still while the window's frames are stepped.
    EXPECT_FLOAT_EQ(_bed.Clock->GetRestTime(), before + 31.0f);
    EXPECT_EQ(_bed.States->GetState(), EGameState::Gameplay);

    // The purchase moved the state on to Gameplay, so the request is set again for the second
    // window.
    _bed.States->SetState(EGameState::RequestAdditionalTime);
    const auto closed = _bed.Open<ExtraTimeWindow>({.Price = 90, .Seconds = 30, .ShowCount = 1});
    auto closing = closed->Close();
    EXPECT_TRUE(closed->Buy().IsCompleted());
    EXPECT_TRUE(_bed.StepUntil([&] { return closing.IsCompleted(); }));
    EXPECT_FALSE(closed);
    EXPECT_EQ(_bed.States->GetState(), EGameState::Failed);
    // Still 31 above the first reading: neither the closed offer nor the late purchase added its
    // seconds.
    EXPECT_FLOAT_EQ(_bed.Clock->GetRestTime(), before + 31.0f);
}

TEST_F(LevelWindowsTest, TheVictoryWindowKeepsWhatItWasOpenedWith)
{
    Services::ILevelRewardService::RewardWithMultiplier rewards;
    rewards.Reward.resize(1);
    rewards.Reward[0].Count = 40;
    rewards.Multiplier = 2;
    const auto timeBar = _bed.Level->Resolve<UITimebar>();
    const auto window = _bed.Open<VictoryWindow>({.Rewards = rewards,
                                                  .Level = Common::LevelReference::From("forest", 2, 5),
                                                  .Stars = 2,
                                                  .TimeBar = timeBar});

    EXPECT_EQ(window->Args.Level, Common::LevelReference::From("forest", 2, 5));
    EXPECT_EQ(window->Args.Stars, 2);
    EXPECT_EQ(window->Args.TimeBar, timeBar);
    EXPECT_EQ(window->Args.Rewards.GetLength(), 1u);
    // One reward of 40 under a multiplier of 2 yields 80, while the length above counts entries
    // and stays 1. Time and IsPuzzleCollected were left out when opening and read as 0 and false.
    EXPECT_EQ(window->Args.Rewards.WithMultiplier().front().Count, 80);
    EXPECT_EQ(window->Args.Time, 0);
    EXPECT_FALSE(window->Args.IsPuzzleCollected);
}

}  // namespace
}  // namespace Quorvane::Testing
