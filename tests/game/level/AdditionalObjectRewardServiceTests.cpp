/*
 * Checks that a pickup hung on a scene object turns into a bubble when that object completes, and
 * that tapping the bubble adds its seconds to the level clock. The fixture loads the effects into
 * the bed's settings first; a test then attaches the pickup, completes the crate, taps the bubble
 * and steps the bed until the bubble is gone. The expected times share one starting value: 120 s
 * plus 10 s for each rewarded bubble.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "framework/extensions/InputServiceClickListener.h"
#include "game/level/AdditionalObjectRewardService.h"
#include "game/level/TimeService.h"
#include "game/ui/level/UITapObjectService.h"
#include "tests/game/level/LevelStatesBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::AdditionalObjectRewardService;
using UI::CoreGame::UITapObjectService;

// A pickup of 10 s on the object "crate" of a level, with the shipped effects.
class AdditionalObjectRewardServiceTest : public ::testing::Test
{
protected:
    AdditionalObjectRewardServiceTest()
    {
        _bed.RewardSettings.AppearEffect = Load("Assets/Game/Effects/BonusTimeAppear.template");
        _bed.RewardSettings.AttachEffect = Load("Assets/Game/Effects/BonusTimeGlow.template");
    }

    Engine::Content::AssetRef<Engine::Content::Template> Load(const std::string& address)
    {
        auto load = _bed.Platform.Assets().LoadAssetAsync<Engine::Content::Template>(address);
        _bed.StepUntil([&] { return load.IsDone(); }, 10);
        return Engine::Content::AssetRef<Engine::Content::Template>(address, load.Result());
    }

    // Builds the level at `scene` of forest (1 is timed; 9 has no row and plays untimed), waits
    // for its clock and attaches the pickup.
    void Attach(int scene = 1)
    {
        // The last argument is the scene number less one, so scene 1 passes 0 and scene 9 passes
        // 8.
        _bed.Build(Common::LevelReference::From("forest", scene, scene - 1));
        _clock = _bed.Scope->Resolve<Services::TimeService>();
        ASSERT_TRUE(
            _bed.StepUntil([&] { return _clock->GetState() == Services::TimeService::EState::Ready; }));
        _taps = _bed.Scope->Resolve<UITapObjectService>();
        _bed.Scope->Resolve<AdditionalObjectRewardService>()->AttachTimeReward(_crate, 10);
    }

    // Completes the controller and waits for its bubble.
    std::shared_ptr<UITapObjectService::TapObjectController> CompleteAndOffer(std::size_t bubbles = 1)
    {
        _crate.Complete();
        // EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that
        // returns a value. Callers check for null themselves.
        EXPECT_TRUE(_bed.StepUntil([&] { return _taps->GetBubbles().size() == bubbles; }));
        // The newest bubble is last in the list; the empty check keeps back() off an empty list.
        return _taps->GetBubbles().empty() ? nullptr : _taps->GetBubbles().back();
    }

    static void Tap(UITapObjectService::TapObjectController& bubble)
    {
        bubble.GetView()->GetComponent<Core::Extensions::InputServiceClickListener>()->ProcessClick();
    }

    LevelStatesBed _bed;
    // Must be declared after _bed, since its initializer creates the crate in the bed's level.
    CompletingController& _crate = _bed.Level.CreateChild("crate").AddComponent<CompletingController>();
    std::shared_ptr<Services::TimeService> _clock;
    std::shared_ptr<UITapObjectService> _taps;
};

TEST_F(AdditionalObjectRewardServiceTest, TwoQuickTapsOnTheBubbleAddTheSecondsOnce)
{
    Attach();
    const auto bubble = CompleteAndOffer();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->GetIcon()->GetName(), "Assets/Game/Packs/RuntimeResources/Tap/time.png");
    Tap(*bubble);
    Tap(*bubble);
    ASSERT_TRUE(_bed.StepUntil([&] { return _taps->GetBubbles().empty(); }, 60));
    // Further steps give a second reward time to show: it would make the clock read 140 instead of
    // 130.
    _bed.Step(40);
    EXPECT_EQ(_clock->GetRestTime(), 130.0f);
}

TEST_F(AdditionalObjectRewardServiceTest, AnUntimedLevelFliesTheBubbleAndAddsNothing)
{
    Engine::ScopedLogCapture log;
    Attach(9);
    const auto bubble = CompleteAndOffer();
    ASSERT_NE(bubble, nullptr);
    Tap(*bubble);
    ASSERT_TRUE(_bed.StepUntil([&] { return _taps->GetBubbles().empty(); }, 60));
    EXPECT_EQ(_clock->GetRestTime(), 0.0f);
}

TEST_F(AdditionalObjectRewardServiceTest, EachCompletionOffersABubbleOfTheFullSeconds)
{
    Attach();
    const auto first = CompleteAndOffer(1);
    // The first bubble is still untapped, so the count must reach 2.
    const auto second = CompleteAndOffer(2);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    Tap(*first);
    Tap(*second);
    ASSERT_TRUE(_bed.StepUntil([&] { return _taps->GetBubbles().empty(); }, 60));
    EXPECT_EQ(_clock->GetRestTime(), 140.0f);
}

TEST_F(AdditionalObjectRewardServiceTest, ALevelThatEndsBeforeTheObjectCompletesShowsNoBubble)
{
    Attach();
    // The scope goes before the crate completes. The fixture's own pointer keeps _taps readable
    // afterwards.
    _bed.Scope->Dispose();
    _bed.Scope = nullptr;
    _crate.Complete();
    _bed.Step(10);
    EXPECT_TRUE(_taps->GetBubbles().empty());
}

}  // namespace
}  // namespace Quorvane::Testing
