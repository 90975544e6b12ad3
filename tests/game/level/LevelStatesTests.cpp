#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/data/RemoteSettingsService.h"
#include "game/level/ApplyBoostersState.h"
#include "game/save/SceneSerializationService.h"
#include "game/ui/level/ApplyBoosterWindow.h"
#include "game/ui/level/ExtraTimeWindow.h"
#include "game/ui/level/LostLifeWindow.h"
#include "game/ui/level/PauseWindow.h"
#include "game/ui/level/VictoryWindow.h"
#include "game/ui/root/BriefingWindow.h"
#include "tests/game/level/LevelStatesBed.h"
#include "tests/game/scenes/ResourceTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using EGameState = Services::GameStateManager::EGameState;
using DataObjects::FromBalancy::BoosterType;

// The level that Build() starts when it is given no other. The save, the analytics lines and the
// reward calls are all compared against it.
const Common::LevelReference Forest1 = Common::LevelReference::From("forest", 1, 0);

class LevelStatesTest : public ::testing::Test
{
protected:
    // Call this before Build so that the goal is in the level when it starts. The level's scene
    // object owns the component, and the returned reference lets a test complete the goal later.
    Services::Goal& AddGoal(const std::string& name)
    {
        Services::Goal& goal = _bed.Level.CreateChild(name).AddComponent<Services::Goal>();
        goal.Id = name;
        return goal;
    }

    // Starts the level and lets it reach Waiting.
    void StartToWaiting()
    {
        _bed.Build();
        // A fatal failure here ends only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(_bed.StepUntilState(EGameState::Waiting));
    }

    // Resolved from Root, which exists as soon as the bed does, whereas the tests read Scope only
    // after Build.
    std::shared_ptr<Services::SceneSerializationService> Saving() const
    {
        return _bed.Root->Resolve<Services::SceneSerializationService>();
    }

    LevelStatesBed _bed;
};

TEST_F(LevelStatesTest, ALevelGoesFromLoadingToWaitingAndAPressOnNothingStartsPlay)
{
    StartToWaiting();
    EXPECT_TRUE(_bed.Layout->GetSceneObject().FindChild("start-overlay")->IsActiveSelf());
    EXPECT_EQ(_bed.Reached, (std::vector<EGameState>{EGameState::ApplyBoosters, EGameState::Waiting}));
    EXPECT_FALSE(_bed.Windows->IsShowAnything());

    _bed.Press();
    // Read straight after the press with no Step between, so the change of state must not wait for
    // a later frame. Reserving the life does wait, which is why the checks below step first.
    EXPECT_EQ(_bed.State(), EGameState::Gameplay);
    EXPECT_FALSE(_bed.Layout->GetSceneObject().FindChild("start-overlay")->IsActiveSelf());
    // Once the row and the save are there: a life reserved, the level kept for a resume.
    ASSERT_TRUE(_bed.StepUntil([&] { return Saving()->GetEnableSaving(); }));
    // The extra frames leave room for a second reservation, which the exact list below would
    // reject.
    _bed.Step(3);
    EXPECT_EQ(_bed.Lives->Calls, (std::vector<std::string>{"ReserveLifeForGameplayState"}));
    EXPECT_EQ(_bed.Save().SceneData.RecoverCoreLevel, Forest1);
    // A second press changes nothing.
    _bed.Press();
    // The three are ApplyBoosters, Waiting and Gameplay; a second press that restarted play would
    // add a fourth.
    EXPECT_EQ(_bed.Reached.size(), 3u);
}

TEST_F(LevelStatesTest, ALevelWithoutItsSettingsRowIsPlayedUntimedAndStillReservesItsLife)
{
    Engine::ScopedLogCapture log;
    _bed.Build(Common::LevelReference::From("forest", 9, 8));
    ASSERT_TRUE(_bed.StepUntilState(EGameState::Waiting));
    _bed.Press();
    // Waits for the life itself, not for a timer, because a level with no row has no time limit to
    // watch.
    ASSERT_TRUE(_bed.StepUntil([&] { return !_bed.Lives->Calls.empty(); }));
    EXPECT_EQ(_bed.Lives->Calls, (std::vector<std::string>{"ReserveLifeForGameplayState"}));
    // In the extra time test the same helper moves a timed level to RequestAdditionalTime. Here
    // the state has to stay Gameplay.
    _bed.RunOutOfTime(200);
    EXPECT_EQ(_bed.State(), EGameState::Gameplay);
}

TEST_F(LevelStatesTest, ExtraTimeIsOfferedOnceAndTheSecondTimeOutFailsAtOnce)
{
    StartToWaiting();
    _bed.Press();
    // Play reserves its life a few frames after it starts, once the row and the save have arrived.
    // These steps let that happen before the time runs out.
    _bed.Step(3);
    _bed.RunOutOfTime();
    ASSERT_EQ(_bed.State(), EGameState::RequestAdditionalTime);
    EXPECT_TRUE(_bed.IsPaused());
    ASSERT_TRUE(_bed.StepUntil([&] { return _bed.Window<UI::CoreGame::ExtraTimeWindow>() != nullptr; }));
    // Taken as a copy, so the offer can be read without depending on the window, which the
    // purchase is about to finish with.
    const UI::CoreGame::ExtraTimeWindowArguments offer = _bed.Window<UI::CoreGame::ExtraTimeWindow>()->Args;
    EXPECT_EQ(offer.Price, 50);
    EXPECT_EQ(offer.Seconds, 30);
    // The window counts the offer being made, while the analytics line for the same offer says
    // shown=0, the number made before it.
    EXPECT_EQ(offer.ShowCount, 1);

    // The task is dropped because the outcome is watched through the state: a completed purchase
    // brings the level back to Gameplay.
    _bed.Window<UI::CoreGame::ExtraTimeWindow>()->Buy().Forget();
    ASSERT_TRUE(_bed.StepUntilState(EGameState::Gameplay));
    EXPECT_FALSE(_bed.IsPaused());
    _bed.Step(3);
    _bed.RunOutOfTime();
    _bed.Step(3);

    // Ask State() and not the end of Reached for the current state. A change made from inside
    // another state's start is noted before the outer one, so here the list ends in
    // RequestAdditionalTime although the level has already failed.
    EXPECT_EQ(_bed.State(), EGameState::Failed);
    // The offer is not made again: the failure is heard first, from inside the offer's start.
    EXPECT_EQ(_bed.Reached,
              (std::vector<EGameState>{EGameState::ApplyBoosters, EGameState::Waiting, EGameState::Gameplay,
                                       EGameState::RequestAdditionalTime, EGameState::Gameplay,
                                       EGameState::Failed, EGameState::RequestAdditionalTime}));
    // Only the first two entries are compared, since a failure writes analytics lines of its own.
    // The second time-out is still reported, with shown=1, although it leads to no offer.
    EXPECT_EQ(_bed.Analytics->Calls[0], "RequestAdditionalTime " + Forest1.ToString() + " shown=0 []");
    EXPECT_EQ(_bed.Analytics->Calls[1], "RequestAdditionalTime " + Forest1.ToString() + " shown=1 []");
    // Each entry into Gameplay reserved a life and each exit returned it.
    EXPECT_EQ(_bed.Lives->Calls,
              (std::vector<std::string>{"ReserveLifeForGameplayState", "ReturnLifeFromGameplayState",
                                        "ReserveLifeForGameplayState", "ReturnLifeFromGameplayState"}));
}

TEST_F(LevelStatesTest, SelectedBoostersAreSpentInOrderEachShownBeforeItsEffectAndPressesWaitForThem)
{
    _bed.Boosters->Selected = {BoosterType::Speed, BoosterType::FreezeTime};
    _bed.Build();
    ASSERT_TRUE(_bed.StepUntilState(EGameState::ApplyBoosters));
    _bed.Press();
    // A press in this state must not skip ahead to play; the level reaches Waiting only after both
    // boosters are done.
    EXPECT_EQ(_bed.State(), EGameState::ApplyBoosters);
    // The first booster is spent and its window opens; the effect waits until the window is gone.
    ASSERT_TRUE(_bed.StepUntil([&] { return _bed.Window<UI::CoreGame::ApplyBoosterWindow>() != nullptr; }));
    // Only Speed is spent so far. FreezeTime must wait for its turn, so the boosters are handled
    // one after the other and not as a batch.
    EXPECT_EQ(_bed.Boosters->Calls, (std::vector<std::string>{"UseSelected Speed"}));
    EXPECT_TRUE(_bed.Effects->Calls.empty());
    // The test closes no window itself; stepping alone takes the level through both of them.
    ASSERT_TRUE(_bed.StepUntilState(EGameState::Waiting));

    EXPECT_EQ(_bed.Boosters->Calls,
              (std::vector<std::string>{"UseSelected Speed", "UseSelected FreezeTime"}));
    EXPECT_EQ(_bed.Effects->Calls,
              (std::vector<std::string>{"ApplyBoosterEffect Speed", "ApplyBoosterEffect FreezeTime"}));
    EXPECT_EQ(_bed.Scope->Resolve<Entities::LevelContextService>()->GetUsedBoosters(),
              (std::vector<BoosterType>{BoosterType::Speed, BoosterType::FreezeTime}));
    EXPECT_FALSE(_bed.Windows->IsShowAnything());
}

TEST_F(LevelStatesTest, GoalsDoneWhileWaitingWinWithoutPlayAndTheVictoryRunsInItsOrder)
{
    Services::Goal& goal = AddGoal("tree");
    _bed.Rewards->Reward.Multiplier = 2;
    auto effect = _bed.Platform.Assets().LoadAssetAsync<Engine::Content::Template>(
        "Assets/Game/Effects/VictoryFX.template");
    ASSERT_TRUE(_bed.StepUntil([&] { return effect.IsDone(); }, 10));
    // Set before StartToWaiting, so the loaded template is already in the settings when the level
    // is built.
    _bed.Settings.VictoryGameStateSettings.VictoryFX =
        Engine::Content::AssetRef<Engine::Content::Template>("victory", effect.Result());
    Engine::SceneObject& camera = _bed.Runtime.GetSceneManager().CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Engine::Camera>();
    // The z of -10 gives the later check its force: the effect must stand at (3, 4, 0), and a
    // plain copy of the camera's position would fail.
    camera.GetTransform().SetPosition({3.0f, 4.0f, -10.0f});
    StartToWaiting();
    goal.SetCompleted();
    // Completing the only goal wins at once, without a step. As Gameplay is never entered, no life
    // is reserved either.
    EXPECT_EQ(_bed.State(), EGameState::Victory);
    EXPECT_EQ(_bed.Reached.back(), EGameState::Victory);
    EXPECT_EQ(std::count(_bed.Reached.begin(), _bed.Reached.end(), EGameState::Gameplay), 0);
    EXPECT_TRUE(_bed.Lives->Calls.empty());

    ASSERT_TRUE(_bed.StepUntil([&] { return !_bed.Analytics->Calls.empty(); }));
    EXPECT_EQ(_bed.Analytics->Calls, (std::vector<std::string>{"LevelComplete " + Forest1.ToString() +
                                                               " stars=3 120/0/120 [] extra=0"}));
    // The effect plays at the camera's x and y, on the level's plane.
    const auto* played = _bed.Runtime.GetSceneManager().FindObjectOfType<Engine::Effects::ParticleSystem>();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->GetSceneObject().GetTransform().GetPosition(), (Engine::Vector3{3.0f, 4.0f, 0.0f}));
    // 3000 ms of frame time before the rewards are asked for.
    _bed.Step(170);
    EXPECT_TRUE(_bed.Rewards->Calls.empty());
    ASSERT_TRUE(_bed.StepUntil([&] { return _bed.Window<UI::CoreGame::VictoryWindow>() != nullptr; }, 30));
    EXPECT_EQ(_bed.Rewards->Calls, (std::vector<std::string>{"GetRewards " + Forest1.ToString()}));
    const UI::CoreGame::VictoryWindowArguments& result = _bed.Window<UI::CoreGame::VictoryWindow>()->Args;
    EXPECT_EQ(result.Level, Forest1);
    EXPECT_EQ(result.Stars, 3);
    // The multiplier of 2 put into the reward at the top of the test has to arrive in the window
    // unchanged.
    EXPECT_EQ(result.Rewards.Multiplier, 2);
    EXPECT_EQ(result.TimeBar, _bed.Scope->Resolve<UI::CoreGame::UITimebar>());
}

TEST_F(LevelStatesTest, ALostLevelIsForgottenInTheSaveAndEndsInTheLevelsBriefing)
{
    for (const bool unlocked : {false, true})
    {
        SCOPED_TRACE(unlocked);
        // Each pass needs its own bed, because the save, the recorded calls and the state of the
        // first loss would spoil the second. The fixture's _bed is not used here.
        LevelStatesBed bed;
        bed.Boosters->AnyUnlocked = unlocked;
        bed.Build();
        ASSERT_TRUE(bed.StepUntilState(EGameState::Waiting));
        bed.Press();
        // The save must name the level before it is lost. Otherwise the later check that the name
        // is gone would pass without anything having been cleared.
        ASSERT_TRUE(bed.StepUntil([&] { return bed.Save().SceneData.RecoverCoreLevel.IsValid(); }));
        bed.States->SetState(EGameState::Failed);
        EXPECT_TRUE(bed.IsPaused());
        // Both lines are there right after SetState, before any step, with the lost level ahead of
        // the lost life.
        EXPECT_EQ(bed.Analytics->Calls,
                  (std::vector<std::string>{"LevelLost " + Forest1.ToString() + " [] extra=0",
                                            "LostLife " + Forest1.ToString()}));
        ASSERT_TRUE(bed.StepUntil([&] { return bed.Window<UI::CoreGame::LostLifeWindow>() != nullptr; }));
        EXPECT_FALSE(bed.Save().SceneData.RecoverCoreLevel.IsValid());
        // The briefing comes after the lost life window, with nothing in the test closing that
        // window, so this wait is given more room than the others.
        ASSERT_TRUE(bed.StepUntil(
            [&]
            { return bed.Runtime.GetSceneManager().FindObjectOfType<UI::BriefingWindow>(true) != nullptr; },
            200));
        const UI::BriefingWindow& briefing =
            *bed.Runtime.GetSceneManager().FindObjectOfType<UI::BriefingWindow>(true);
        EXPECT_EQ(bed.Boosters->Calls.back(), "IsAnyBoosterUnlocked 1");
        // The skin follows the answer about unlocked boosters: false, the first pass, gives Short
        // and true gives Normal.
        EXPECT_EQ(briefing.GetSkin(),
                  unlocked ? UI::BriefingWindow::ESkin::Normal : UI::BriefingWindow::ESkin::Short);
        EXPECT_EQ(briefing.Args.Level, Forest1);
        EXPECT_EQ(briefing.Args.CloseAction, UI::BriefingWindow::ECloseAction::Home);
    }
}

TEST_F(LevelStatesTest, APlayLeftBeforeItsRowAndSaveArriveReservesNothingAndLeavesSavingOff)
{
    StartToWaiting();
    _bed.Press();
    // Left within the frame: the row and the save come on later frames.
    _bed.States->SetState(EGameState::Failed);
    // Long enough for the late row and save to arrive. If play carried on after them without
    // checking that it had been left, a life would be reserved and saving switched on here.
    _bed.Step(10);
    EXPECT_TRUE(_bed.Lives->Calls.empty());
    EXPECT_FALSE(Saving()->GetEnableSaving());
    EXPECT_FALSE(_bed.Save().SceneData.RecoverCoreLevel.IsValid());
}

// A level interrupted in play, with the boosters it was started with.
class ResumeTest : public LevelStatesTest
{
protected:
    // Call this before Build. It leaves the save as a run broken off in play would: goal progress,
    // used boosters and the level to recover, all for Forest1, and then switches the context to
    // recover mode. The text is stored as given, so "[]" restores no goal.
    void Interrupt(const std::string& goalText)
    {
        Common::SceneData& data = _bed.Save().SceneData;
        const auto location = Services::GameLocation::Core(Forest1);
        data.SetSceneData(location, {{"goal-service", goalText}});
        data.SetSceneUsedBoosters(location, {BoosterType::Speed});
        data.RecoverCoreLevel = Forest1;
        _bed.Context()->SetRecoverMode(true);
    }
};

TEST_F(ResumeTest, AResumeGoesStraightToPlayPausedUnderThePauseWindowWithItsBoosters)
{
    // The goal stays unfinished, as the stored list is empty, so the resumed level has something
    // left to play for and is not won on entry.
    AddGoal("tree");
    Interrupt("[]");
    _bed.Build();
    ASSERT_TRUE(_bed.StepUntilState(EGameState::Gameplay));
    EXPECT_EQ(_bed.Reached, (std::vector<EGameState>{EGameState::Gameplay}));
    EXPECT_TRUE(_bed.IsPaused());
    // Already on when Gameplay is reached, unlike a fresh start, where saving comes on some frames
    // later.
    EXPECT_TRUE(Saving()->GetEnableSaving());
    // The booster takes effect again but is not spent again, so the booster service hears nothing.
    EXPECT_EQ(_bed.Effects->Calls, (std::vector<std::string>{"ApplyBoosterEffect Speed"}));
    EXPECT_TRUE(_bed.Boosters->Calls.empty());
    ASSERT_TRUE(_bed.StepUntil([&] { return _bed.Window<UI::CoreGame::PauseWindow>() != nullptr; }));
    // Play stores the boosters again, so the resumed run names them.
    _bed.Step(3);
    EXPECT_EQ(_bed.Save().SceneData.GetSceneUsedBoosters(Services::GameLocation::Core(Forest1)),
              (std::vector<BoosterType>{BoosterType::Speed}));
}

TEST_F(ResumeTest, AResumeThatRestoresEveryGoalWinsUnpausedWithoutThePauseWindow)
{
    Services::Goal& goal = AddGoal("tree");
    // Builds a list with one record, whose Item1 is the goal object's scene path and whose Item2
    // says it was completed. The path is read from the live object, so the goal has to be added
    // first.
    Interrupt(R"([{"Item1":")" +
              Core::Extensions::SceneObjectExtensions::GetScenePathWithSiblingIndex(goal.GetSceneObject()) +
              R"(","Item2":true}])");
    _bed.Build();
    ASSERT_TRUE(_bed.StepUntilState(EGameState::Victory));
    EXPECT_TRUE(goal.IsCompleted().Value());
    // Victory is noted before Gameplay because the win happens inside Gameplay's own start, and
    // the inner change is heard first.
    EXPECT_EQ(_bed.Reached, (std::vector<EGameState>{EGameState::Victory, EGameState::Gameplay}));
    // Gives a late pause or pause window the time to appear before their absence is checked.
    _bed.Step(3);
    EXPECT_FALSE(_bed.IsPaused());
    EXPECT_EQ(_bed.Window<UI::CoreGame::PauseWindow>(), nullptr);
    EXPECT_FALSE(Saving()->GetEnableSaving());
}

// Which scene-object names the assist rule's masks pick.
struct MaskCase
{
    const char* Name;
    std::vector<std::string> Masks;
    bool Matches;
};

class AssistMaskTest : public ::testing::TestWithParam<MaskCase>
{
};

// Only the name is lower-cased, not the mask: "Crate-1" becomes "crate-1", which starts with
// "crate" but not with "Crate". A blank mask matches nothing and does not end the search, so {" ",
// "barrel"} still picks "Barrel". "old crate" fails because the mask is not at its start.
TEST_P(AssistMaskTest, MatchesTheLowerCasedNameByItsStart)
{
    EXPECT_EQ(Services::ApplyBoostersState::MatchesMask(GetParam().Name, GetParam().Masks),
              GetParam().Matches);
}

INSTANTIATE_TEST_SUITE_P(Masks, AssistMaskTest,
                         ::testing::Values(MaskCase{"Crate-1", {"crate"}, true},
                                           MaskCase{"Crate-1", {"Crate"}, false},
                                           MaskCase{"Crate-1", {"   "}, false},
                                           MaskCase{"Crate-1", {""}, false}, MaskCase{"Crate-1", {}, false},
                                           MaskCase{"old crate", {"crate"}, false},
                                           MaskCase{"Barrel", {" ", "barrel"}, true}));

TEST(AssistSettingsTest, AMissingOrNullMaskReadsAsEmpty)
{
    // The text is spliced in after TimeBonus; with the null variant the row ends in "TimeBonus":
    // 5, "ObjectNameMask": null.
    for (const char* mask : {"", R"(, "ObjectNameMask": null)"})
    {
        SCOPED_TRACE(mask);
        Engine::ScopedLogCapture log;
        LevelStatesBed bed(std::make_shared<OverlayStorage>(std::map<std::string, std::string>{
            {"RemoteSettings/Production/AssistSettings.json",
             std::string(R"([{"Id": "default", "FailCount": 0, "TimeBonus": 5)") + mask + "}]"}}));
        auto reading = bed.Root->Resolve<Services::RemoteSettings::RemoteSettingsService>()
                           ->Get<DataObjects::FromBalancy::AssistSettings>();
        ASSERT_TRUE(bed.StepUntil([&] { return reading.IsCompleted(); }));
        const auto assist = reading.GetResult();
        ASSERT_NE(assist, nullptr);
        // The shipped row gives 10 seconds, so a 5 proves that the overlaid row was the one read.
        EXPECT_EQ(assist->TimeBonus, 5);
        EXPECT_TRUE(assist->ObjectNameMask.empty());
    }
}

TEST_F(LevelStatesTest, APlayerWhoKeepsFailingGetsBonusTimeOnTheRandomlyChosenMatchingObject)
{
    // The shipped assist: more than 2 failures, 10 s, objects whose names begin with "crate" or
    // "barrel".
    Common::SaveLevelData record;
    // 3 is the smallest count that passes the rule of more than 2 failures.
    record.FailCount = 3;
    _bed.Save().LevelData.SetData(Forest1, record);
    auto& tree = _bed.Level.CreateChild("Tree").AddComponent<CompletingController>();
    auto& crate = _bed.Level.CreateChild("Crate-1").AddComponent<CompletingController>();
    auto& barrel = _bed.Level.CreateChild("barrel").AddComponent<CompletingController>();
    // Picks by index among the matching objects: "Tree" matches no mask, which leaves Crate-1 at 0
    // and barrel at 1, so barrel carries the bonus.
    _bed.Random->Next = 1;
    StartToWaiting();

    // Bound by reference, so bubbles added later show up in the checks below.
    const auto& bubbles = _bed.Scope->Resolve<UI::CoreGame::UITapObjectService>()->GetBubbles();
    tree.Complete();
    crate.Complete();
    // Time for a wrong bubble to appear, from the object that does not match or from the match
    // that was not drawn.
    _bed.Step(5);
    EXPECT_TRUE(bubbles.empty());
    barrel.Complete();
    ASSERT_TRUE(_bed.StepUntil([&] { return bubbles.size() == 1; }));
}

}  // namespace
}  // namespace Quorvane::Testing
