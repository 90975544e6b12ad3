/*
 * Checks the level time bar against a real clock service: its text, fill, star marks, freeze
 * effect, hiding and reparenting. Each test calls Start with a scene number, which selects the
 * level, instantiates the layout, builds a child container and steps frames until the clock is
 * ready. After that a test either drives the clock and watches the bar follow, or calls the bar
 * directly. Results are read back from the layout's named pieces, so those helpers work only after
 * Start.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/animation/SkeletonComponent.h"
#include "engine/audio/AudioSource.h"
#include "engine/bus/MessageBroker.h"
#include "engine/content/ContentBuilder.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Cancellation.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/app-services/PauseService.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/common/GlobalContextService.h"
#include "game/data/RemoteSettingsService.h"
#include "game/level/GameStateManager.h"
#include "game/level/TimeService.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/UITimebar.h"
#include "tests/game/scenes/ResourceTestBed.h"
#include "tests/game/scopes/GameBed.h"
#include "tests/game/ui/level/LevelInterfaceBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::GameStateManager;
using Services::TimeService;
using UI::CoreGame::UITimebar;

// The levels of "meadow" by scene number: 1 is timed (120 s, gold 60, silver 90), 2 untimed, 3 has
// no row.
constexpr const char* LevelRows = R"([
  {"Id": "meadow_1", "GoldSeconds": 60, "SilverSeconds": 90, "TotalTime": 120, "Location": "meadow", "LevelNumber": 1},
  {"Id": "meadow_2", "GoldSeconds": 10, "SilverSeconds": 20, "TotalTime": 0, "Location": "meadow", "LevelNumber": 2}
])";
constexpr int Timed = 1;
constexpr int Untimed = 2;
constexpr int NoRow = 3;

// The shipped level layout's time bar over a meadow level's clock, with a warning clip of its own
// whose starts are counted.
class UITimebarTest : public ::testing::Test
{
protected:
    // The level rows go in under the settings path before the root container is built, so that
    // services resolved from it read these rows. _bed is declared before _root because the root is
    // built from it.
    UITimebarTest()
        : _bed({}, std::make_shared<OverlayStorage>(std::map<std::string, std::string>{
                       {"RemoteSettings/Production/LevelSettings.json", LevelRows}}))
        , _root(_bed.BuildRoot().Resolver())
    {
    }
    ~UITimebarTest() override
    {
        // Start may not have run, in which case there is no level. Disposing here, in the
        // destructor's body, ends the level's services while the bed, the root and the layout
        // still exist.
        if (_level != nullptr)
        {
            _level->Dispose();
        }
    }

    // The bar of meadow's level at `scene`, once its row has been read.
    UITimebar& Start(int scene)
    {
        // The level has to be chosen before the child container is built, since the clock and the
        // bar look up their row by it.
        _root->Resolve<Services::GlobalContextService>()->SetCoreLevel(
            Common::LevelReference::From("meadow", scene, 0));
        _layout = Engine::Content::Instantiate(*_bed.LoadTemplate(LevelInterfaceBed::LayoutAddress).Get())
                      .GetComponent<UI::CoreGame::GameLayout>();
        _level = _root->CreateChild(
            [this](Engine::DI::ContainerBuilder& builder)
            {
                // The test's own state manager is registered, so a test can switch to Gameplay and
                // set the clock running.
                builder.RegisterInstance(_states);
                Core::Services::PauseService::Install(builder);
                Services::CoreGameAudioService::Settings sounds;
                sounds.RedTime = _redTime;
                Services::CoreGameAudioService::Install(builder, sounds);
                TimeService::Install(builder);
                UI::CoreGame::GameLayout::Install(builder);
                UITimebar::Install(builder);
            });
        _clock = _level->Resolve<TimeService>();
        // EXPECT is used because ASSERT returns without a value, which a function returning a
        // reference does not allow. A clock that never gets ready is reported here and the test
        // goes on.
        EXPECT_TRUE(_bed.StepUntil([&] { return _clock->GetState() == TimeService::EState::Ready; }));
        // The bar's own read of the row ends in the same frames.
        _bed.Step(2);
        _bar = _level->Resolve<UITimebar>();
        return *_bar;
    }

    // The search starts at the layout, so a piece that ChangeParent has moved elsewhere can't be
    // reached this way.
    template <class T>
    T& Piece(const char* name) const
    {
        T* piece = _layout->FindDescendant(name)->GetComponent<T>();
        EXPECT_NE(piece, nullptr) << name;
        return *piece;
    }
    // Looks at the activity of the object and its ancestors, not at whether its image is enabled.
    // A lost star's mark therefore still counts as shown.
    bool Shown(const char* name) const { return _layout->FindDescendant(name)->IsActiveInHierarchy(); }
    float AnchoredX(const char* name) const
    {
        return Piece<Engine::RectTransform>(name).GetAnchoredPosition().X;
    }
    std::string Text() const { return Piece<Engine::UI::TextLabel>(UITimebar::TextName).GetText(); }
    Engine::Animation::SkeletonGraphic& FreezeFx() const
    {
        return Piece<Engine::Animation::SkeletonGraphic>(UITimebar::FreezeFxName);
    }
    std::string FreezeAnimation() const
    {
        return FreezeFx().GetAnimationState()->GetCurrent(0)->GetAnimationName();
    }

    // Warning sounds playing now: each lasts longer than any run of calls between two frames.
    int RedTimeSounds()
    {
        // Counts sources rather than calls. Two warnings started without a frame between them are
        // two playing sources, so the result is a running total. Comparing the clip pointer leaves
        // other sounds out.
        int playing = 0;
        for (const Engine::Audio::AudioSource* source :
             _bed.Runtime.GetSceneManager().FindObjectsOfType<Engine::Audio::AudioSource>())
        {
            playing += source->IsPlaying() && source->GetClip() == _redTime ? 1 : 0;
        }
        return playing;
    }

    GameBed _bed;
    Engine::DI::ObjectResolverPtr _root;
    std::shared_ptr<GameStateManager> _states = std::make_shared<GameStateManager>(
        std::make_shared<Engine::MessageBroker<GameStateManager::GameStateChangedEvent>>(),
        GameStateManager::StateMap{});
    // Five seconds long, so a warning that has started is still playing when it is counted.
    Engine::Audio::AudioClipPtr _redTime =
        std::make_shared<const Engine::Audio::AudioClip>(Engine::Audio::AudioClip{"RedTime", 5.0f});
    UI::CoreGame::GameLayout* _layout = nullptr;
    Engine::DI::ObjectResolverPtr _level;
    std::shared_ptr<TimeService> _clock;
    std::shared_ptr<UITimebar> _bar;
};

// The pieces that appear and disappear with the bar. The burst and the freeze effect are left out
// because they also play in a level whose bar is hidden.
constexpr const char* BarPieces[]{
    UITimebar::ViewName,       UITimebar::FillName,       UITimebar::RedFillName, UITimebar::TextName,
    UITimebar::BronzeStarName, UITimebar::SilverStarName, UITimebar::GoldStarName};

TEST_F(UITimebarTest, ATimedLevelShowsItsTimeAndPlacesTheMarksWhereItsStarsAreLost)
{
    UITimebar& bar = Start(Timed);
    EXPECT_EQ(bar.GetView().Get(), _layout->FindDescendant(UITimebar::ViewName));
    for (const char* piece : BarPieces)
    {
        EXPECT_TRUE(Shown(piece)) << piece;
    }
    EXPECT_EQ(Text(), "02:00");
    // The fill starts 10 units into the bar and is 580 long.
    const float emptyEnd = AnchoredX(UITimebar::FillName);
    const float length = Piece<Engine::RectTransform>(UITimebar::FillName).GetRect().Width;
    EXPECT_EQ(emptyEnd, 10.0f);
    EXPECT_EQ(length, 580.0f);
    // A mark stands at the share of time left when its star is lost. Bronze sits at the empty end,
    // x = 10; silver at (120 - 90) / 120 = 0.25, x = 155; gold at (120 - 60) / 120 = 0.5, x = 300.
    EXPECT_FLOAT_EQ(AnchoredX(UITimebar::BronzeStarName), emptyEnd);
    EXPECT_FLOAT_EQ(AnchoredX(UITimebar::SilverStarName), emptyEnd + length * 0.25f);
    EXPECT_FLOAT_EQ(AnchoredX(UITimebar::GoldStarName), emptyEnd + length * 0.5f);

    // The clock's streams: time added bursts, the seconds follow, a freeze shows its effect.
    _states->SetState(GameStateManager::EGameState::Gameplay);
    _bed.Runtime.Step(1.5f);
    // 118.5 seconds are left and the text reads 118, so the fraction is dropped.
    EXPECT_EQ(Text(), "01:58");
    EXPECT_FALSE(Piece<Engine::Effects::ParticleSystem>(UITimebar::FxName).IsPlaying());
    _clock->PushAdditionalTime(10);
    EXPECT_TRUE(Piece<Engine::Effects::ParticleSystem>(UITimebar::FxName).IsPlaying());
    // No frame has run since the push: 118 + 10 = 128 seconds reach the text at once.
    EXPECT_EQ(Text(), "02:08");
    EXPECT_FALSE(Shown(UITimebar::FreezeFxName));
    _clock->FreezeTime(2.0f);
    EXPECT_TRUE(Shown(UITimebar::FreezeFxName));
    EXPECT_EQ(FreezeAnimation(), UITimebar::FreezeStartAnimation);
}

TEST_F(UITimebarTest, StarCountsHideTheGoldMarkThenTheSilverOneAndTheBarStays)
{
    Start(Timed);
    _states->SetState(GameStateManager::EGameState::Gameplay);
    const auto enabled = [&](const char* name) { return Piece<Engine::UI::Image>(name).IsEnabled(); };
    // 61 steps of one second pass the gold limit of 60; the 30 further ones make 91 and pass the
    // silver limit of 90.
    _bed.Runtime.Step(1.0f, 61);
    ASSERT_EQ(_clock->GetStarCount(), 2);
    EXPECT_FALSE(enabled(UITimebar::GoldStarName));
    EXPECT_TRUE(enabled(UITimebar::SilverStarName));
    _bed.Runtime.Step(1.0f, 30);
    ASSERT_EQ(_clock->GetStarCount(), 1);
    EXPECT_FALSE(enabled(UITimebar::SilverStarName));
    EXPECT_TRUE(enabled(UITimebar::BronzeStarName));
    for (const char* piece : BarPieces)
    {
        EXPECT_TRUE(Shown(piece)) << piece;
    }
    // A lost star only disables the mark's image; its object stays active.
    EXPECT_TRUE(Shown(UITimebar::GoldStarName));
}

// Each step sets a fraction of time left; the warning plays once per entry into the red phase.
struct FillStep
{
    float Progress;
    bool Red;
    // The total of warnings since the test began, not the number this step adds.
    int Sounds;
};

TEST_F(UITimebarTest, TheFillTurnsRedBelowAFifthWithOneWarningEachTimeItEntersTheRed)
{
    UITimebar& bar = Start(Timed);
    // As the clock computes it: 24 whole seconds left of 120.
    const float fifth = static_cast<float>(24) / static_cast<float>(120);
    // Exactly a fifth is not yet red. 0.19 enters the red and sounds the first warning, 0.1 and 0
    // stay in it silently, 0.2 leaves it, and 0.15 enters again for the second.
    const FillStep steps[]{
        {1.0f, false, 0}, {fifth, false, 0}, {0.19f, true, 1}, {0.1f, true, 1},
        {0.0f, true, 1},  {0.2f, false, 1},  {0.5f, false, 1}, {0.15f, true, 2},
    };
    for (const FillStep& step : steps)
    {
        bar.SetProgress(step.Progress);
        const auto& normal = Piece<Engine::UI::Image>(UITimebar::FillName);
        const auto& red = Piece<Engine::UI::Image>(UITimebar::RedFillName);
        EXPECT_EQ(normal.IsEnabled(), !step.Red) << step.Progress;
        EXPECT_EQ(red.IsEnabled(), step.Red) << step.Progress;
        // Both fills take the amount whichever is visible, so a switch of colour never shows an
        // old length.
        EXPECT_EQ(normal.GetFillAmount(), step.Progress);
        EXPECT_EQ(red.GetFillAmount(), step.Progress);
        EXPECT_EQ(RedTimeSounds(), step.Sounds) << step.Progress;
    }
}

TEST_F(UITimebarTest, TheTextShowsMinutesAndSecondsAndDropsHours)
{
    UITimebar& bar = Start(Timed);
    // 3600 seconds are 60 minutes, and whole hours are dropped, which leaves 00:00. 3675 is one
    // hour and 75 seconds and so reads like 75.
    const std::map<std::int32_t, std::string> cases{
        {0, "00:00"}, {75, "01:15"}, {3599, "59:59"}, {3600, "00:00"}, {3675, "01:15"}};
    for (const auto& [seconds, text] : cases)
    {
        bar.SetText(seconds);
        EXPECT_EQ(Text(), text) << seconds;
    }
}

TEST_F(UITimebarTest, AnUntimedLevelShowsNothingOfTheBarYetItsEffectsStillPlay)
{
    UITimebar& bar = Start(Untimed);
    for (const char* piece : BarPieces)
    {
        EXPECT_FALSE(Shown(piece)) << piece;
    }
    _clock->FreezeTime(3.0f);
    // Active in the hierarchy although the bar's view is not, so the effect can't sit below the
    // view.
    EXPECT_TRUE(Shown(UITimebar::FreezeFxName));
    bar.PlayFx();
    EXPECT_TRUE(Piece<Engine::Effects::ParticleSystem>(UITimebar::FxName).IsPlaying());
}

TEST_F(UITimebarTest, ALevelWithoutItsRowKeepsTheBarHiddenWhileTheTextFollowsTheClock)
{
    Engine::ScopedLogCapture log;
    Start(NoRow);
    // The restored time reaches the text without a frame step, 75 seconds as 01:15, while the
    // missing row still keeps each piece hidden.
    _clock->Deserialize(R"({"Item1": 0, "Item2": 45, "Item3": 75})");
    EXPECT_EQ(Text(), "01:15");
    for (const char* piece : BarPieces)
    {
        EXPECT_FALSE(Shown(piece)) << piece;
    }
}

TEST_F(UITimebarTest, AFreezeEndingAndStartingAgainWithinASecondKeepsTheEffectAndReplaysItsStart)
{
    UITimebar& bar = Start(Timed);
    bar.SetFreeze(true);
    EXPECT_EQ(FreezeAnimation(), UITimebar::FreezeStartAnimation);
    bar.SetFreeze(false);
    EXPECT_EQ(FreezeAnimation(), UITimebar::FreezeEndAnimation);
    // Half a second into the ending, before the effect would be hidden.
    _bed.Runtime.Step(0.5f);
    bar.SetFreeze(true);
    EXPECT_EQ(FreezeAnimation(), UITimebar::FreezeStartAnimation);
    // Another 0.9 seconds bring the time since the first ending to 1.4. The effect is still there,
    // so the new freeze has called off the pending hide, and the start animation has given way to
    // the idle one.
    _bed.Runtime.Step(0.3f, 3);
    EXPECT_TRUE(Shown(UITimebar::FreezeFxName));
    EXPECT_EQ(FreezeAnimation(), UITimebar::FreezeIdleAnimation);

    bar.SetFreeze(false);
    // With no new freeze, 1.2 seconds are enough for the effect to go.
    _bed.Runtime.Step(0.3f, 4);
    EXPECT_FALSE(Shown(UITimebar::FreezeFxName));
}

TEST_F(UITimebarTest, HidingWaitsASecondThenSlidesTheContainerAwayAndACancelStopsItWhereItStands)
{
    UITimebar& bar = Start(Timed);
    auto& container = _layout->FindDescendant(UITimebar::ContainerName)->GetTransform();
    const float shownY = container.GetLocalPosition().Y;

    auto hiding = bar.HideBarWithDelay({});
    // 0.8 seconds, still inside the one-second wait, so nothing may have moved. The next full
    // second covers the rest of the wait and the whole slide.
    _bed.Runtime.Step(0.2f, 4);
    EXPECT_EQ(container.GetLocalPosition().Y, shownY);
    _bed.Runtime.Step(0.1f, 10);
    EXPECT_TRUE(hiding.IsCompleted());
    EXPECT_FLOAT_EQ(container.GetLocalPosition().Y, UITimebar::HiddenContainerY);

    // Back to the shown height, since the first run left the container at its hidden one and the
    // second needs a slide to interrupt.
    container.SetLocalPosition({container.GetLocalPosition().X, shownY, 0.0f});
    Engine::CancellationTokenSource cancel;
    auto stopped = bar.HideBarWithDelay(cancel.Token());
    // Small steps stop at the first movement, which puts the cancel inside the slide. The limit of
    // 40 steps, two seconds, ends the loop if the container never moves.
    for (int frame = 0; frame < 40 && container.GetLocalPosition().Y == shownY; ++frame)
    {
        _bed.Runtime.Step(0.05f);
    }
    cancel.Cancel();
    const float stoppedY = container.GetLocalPosition().Y;
    _bed.Runtime.Step(0.1f, 6);
    // A cancelled hide still completes; it does not stay pending.
    EXPECT_TRUE(stopped.IsCompleted());
    EXPECT_EQ(container.GetLocalPosition().Y, stoppedY);
    // Together these two show that the cancel fell between both ends of the slide. Without them a
    // container that never moved, or one that had already arrived, would pass the check above.
    EXPECT_NE(stoppedY, shownY);
    EXPECT_NE(stoppedY, UITimebar::HiddenContainerY);
}

TEST_F(UITimebarTest, ChangingTheParentKeepsThePiecesWorldPositions)
{
    UITimebar& bar = Start(Timed);
    Engine::SceneObject& parent = _bed.Runtime.GetSceneManager().CreateObject("timebar-parent");
    // Away from the origin, so that pieces keeping their local positions instead of their world
    // ones would visibly shift.
    parent.GetTransform().SetPosition({300.0f, -200.0f, 0.0f});
    std::map<std::string, Engine::Vector3> before;
    for (const char* piece : BarPieces)
    {
        before[piece] = _layout->FindDescendant(piece)->GetTransform().GetPosition();
    }
    bar.ChangeParent(parent);
    for (const char* piece : BarPieces)
    {
        Engine::SceneObject* moved = _layout->FindDescendant(piece);
        // The piece must have left the layout, not been copied to the new parent.
        ASSERT_EQ(moved, nullptr) << piece;
        Engine::SceneObject* found = nullptr;
        // Only direct children are searched: the pieces have to hang side by side under the new
        // parent, not nested in one another.
        for (Engine::SceneObject* child : parent.GetChildren())
        {
            found = child->GetName() == piece ? child : found;
        }
        ASSERT_NE(found, nullptr) << piece;
        EXPECT_EQ(found->GetTransform().GetPosition(), before[piece]) << piece;
    }
    EXPECT_EQ(bar.GetView().Get()->GetParent(), &parent);
}

TEST_F(UITimebarTest, ALayoutWithoutAPieceOfTheBarIsRefused)
{
    // Provides the clock, the audio service and the root's services, so the bare layout is the
    // only thing that differs from a working bar.
    Start(Timed);
    auto& bare =
        _bed.Runtime.GetSceneManager().CreateObject("GameLayout").AddComponent<UI::CoreGame::GameLayout>();
    // The view itself is present, so the refusal comes from the other pieces the layout lacks.
    bare.GetSceneObject().CreateChild(UITimebar::ViewName).AddComponent<Engine::UI::Image>();
    // The extra parentheses keep the commas between the braces from being taken as separate macro
    // arguments.
    EXPECT_THROW((UITimebar{_clock, Shared(bare), _root->Resolve<Services::GlobalContextService>(),
                            _level->Resolve<Services::CoreGameAudioService>(),
                            _root->Resolve<Services::RemoteSettings::RemoteSettingsService>()}),
                 Engine::InvalidOperationException);
}

}  // namespace
}  // namespace Quorvane::Testing
