/*
 * Checks skeleton playback on three levels: the animation state with its tracks and queue, the
 * components that drive such a state from the runtime, and the skeleton that resolves slots to
 * attachments through skins. All of them use the same small chest data, built anew for each use. A
 * journal subscribed to the state turns notifications into lines of text, so one comparison covers
 * both which notifications came and in what order. Tests empty the journal between steps and
 * thereby see just what the latest step caused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/animation/SkeletonComponent.h"
#include "engine/core/Exceptions.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"

namespace Engine::Animation
{
namespace
{

// A chest that opens in three one-shot steps ("2", "3", "4") and idles in a loop.
std::shared_ptr<SkeletonData> ChestData()
{
    auto data = std::make_shared<SkeletonData>();
    data->Name = "chest";
    // Out of order on purpose: delivery is in time order.
    data->Animations = {
        {"2", 1.0f, {{0.75f, "shake", ""}, {0.25f, "open", "lid"}}},
        {"3", 0.5f, {{0.5f, "burst", ""}}},
        {"4", 0.5f, {}},
        {"idle", 1.0f, {{0.0f, "blink", ""}}},
    };
    // A slot is its name and the attachment it shows in the setup pose; "item" starts with none.
    data->Slots = {{"body", "body"}, {"item", ""}};
    Skin base("default");
    // The first argument is the slot's index in the list above: 0 is "body", 1 is "item".
    base.SetAttachment(0, "body", std::make_shared<Attachment>(Attachment{"body"}));
    base.SetAttachment(1, "coin", std::make_shared<Attachment>(Attachment{"coin"}));
    Skin gold("gold");
    // This skin replaces only the body and has no "coin" of its own.
    gold.SetAttachment(0, "body", std::make_shared<Attachment>(Attachment{"gold-body"}));
    data->Skins = {base, gold};
    return data;
}

// Records every notification of a state as "start 2", "event open:lid", "complete 2", "end 2".
class Journal
{
public:
    explicit Journal(AnimationState& state)
    {
        auto name = [](const TrackEntryPtr& entry) { return entry->GetAnimationName(); };
        // The handlers capture this, so a journal must stay at its address for as long as the
        // subscriptions live.
        _subscriptions = {
            state.OnStart().Subscribe([this, name](const TrackEntryPtr& e)
                                      { Lines.push_back("start " + name(e)); }),
            state.OnComplete().Subscribe([this, name](const TrackEntryPtr& e)
                                         { Lines.push_back("complete " + name(e)); }),
            state.OnEnd().Subscribe([this, name](const TrackEntryPtr& e)
                                    { Lines.push_back("end " + name(e)); }),
            state.OnEvent().Subscribe([this](const TrackEntryEvent& e)
                                      { Lines.push_back("event " + e.Event.Name + ":" + e.Event.String); }),
        };
    }

    // Returns the lines so far and leaves the list empty, so the next call reports only newer
    // ones.
    std::vector<std::string> Take() { return std::exchange(Lines, {}); }

    std::vector<std::string> Lines;

private:
    // Holds the handles of the four subscriptions for the journal's lifetime.
    std::vector<DisposablePtr> _subscriptions;
};

using Lines = std::vector<std::string>;

class AnimationStateTest : public ::testing::Test
{
protected:
    // Declared before the journal, which subscribes to it on construction; destruction runs in
    // reverse, so the journal goes first.
    AnimationState state{ChestData()};
    Journal journal{state};
};

TEST_F(AnimationStateTest, OneShotCompletesAtItsDurationAndHoldsItsEnd)
{
    auto entry = state.SetAnimation(0, "2", false);
    EXPECT_EQ(journal.Take(), (Lines{"start 2"}));
    EXPECT_EQ(state.GetCurrent(0), entry);
    EXPECT_FLOAT_EQ(entry->GetAnimationEnd(), 1.0f);

    state.Update(0.5f);
    EXPECT_FALSE(entry->IsComplete());
    // The total is now 1.0 s, the length of "2". The events at 0.25 s and 0.75 s were listed the
    // other way round in the data but arrive by time, and both come before the completion.
    state.Update(0.5f);
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_EQ(journal.Take(), (Lines{"event open:lid", "event shake:", "complete 2"}));

    // Running past the end repeats no notification. The entry stays current and its animation time
    // stays at 1.0.
    state.Update(1.0f);
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_EQ(state.GetCurrent(0), entry);
    EXPECT_FLOAT_EQ(entry->GetAnimationTime(), 1.0f);

    // A time scale of 2 on the entry plays twice as fast.
    auto fast = state.SetAnimation(0, "3", false);
    fast->SetTimeScale(2.0f);
    // 0.25 s at scale 2 covers the 0.5 s of "3". Note that "end 2" arrives only now that "2" is
    // replaced, not when it completed.
    state.Update(0.25f);
    EXPECT_TRUE(fast->IsComplete());
    EXPECT_EQ(journal.Take(), (Lines{"end 2", "start 3", "event burst:", "complete 3"}));
}

TEST_F(AnimationStateTest, AddedAnimationsStartWhenTheOneBeforeCompletesPlusTheirDelay)
{
    state.SetAnimation(0, "2", false);
    state.AddAnimation(0, "3", false, 0.0f);
    auto last = state.AddAnimation(0, "4", false, 0.25f);
    // Drops "start 2", which is not of interest here.
    journal.Take();

    // "2" ends at 1.0 s, and the 0.1 s left over from the update is passed on to "3", so no time
    // is lost at the hand-over.
    state.Update(1.1f);
    EXPECT_EQ(state.GetCurrent(0)->GetAnimationName(), "3");
    EXPECT_NEAR(state.GetCurrent(0)->GetTrackTime(), 0.1f, 1e-5f);
    EXPECT_EQ(journal.Take(), (Lines{"event open:lid", "event shake:", "complete 2", "end 2", "start 3"}));

    // "3" ends at 1.5 s, and "4" waits another 0.25 s behind it.
    state.Update(0.6f);
    EXPECT_EQ(state.GetCurrent(0)->GetAnimationName(), "3");
    // The previous update stopped at 1.7 s, short of the start at 1.75 s. This one reaches 1.8 s,
    // which puts "4" at 0.05 s.
    state.Update(0.1f);
    EXPECT_EQ(state.GetCurrent(0), last);
    EXPECT_NEAR(last->GetTrackTime(), 0.05f, 1e-5f);
    EXPECT_EQ(journal.Take(), (Lines{"event burst:", "complete 3", "end 3", "start 4"}));

    // On an empty track an added animation waits for its delay.
    state.ClearTracks();
    EXPECT_EQ(journal.Take(), (Lines{"end 4"}));
    state.AddAnimation(1, "idle", true, 0.5f);
    // 0.4 s is short of the 0.5 s delay, so the track is still empty. The next update reaches 0.6
    // s and leaves 0.1 s for the animation.
    state.Update(0.4f);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    state.Update(0.2f);
    // A fatal check, because the next line dereferences the entry.
    ASSERT_NE(state.GetCurrent(1), nullptr);
    EXPECT_NEAR(state.GetCurrent(1)->GetTrackTime(), 0.1f, 1e-5f);
}

TEST_F(AnimationStateTest, LoopingEntryHandsOverAtTheEndOfItsCurrentLoop)
{
    auto idle = state.SetAnimation(0, "idle", true);
    // One and a half loops of 1 s: the event at time 0 fires at the start of both loops, with the
    // completion of the first between them. IsComplete is true after one loop although the entry
    // goes on playing.
    state.Update(1.5f);
    EXPECT_TRUE(idle->IsComplete());
    EXPECT_FLOAT_EQ(idle->GetAnimationTime(), 0.5f);
    EXPECT_EQ(journal.Take(), (Lines{"start idle", "event blink:", "complete idle", "event blink:"}));

    // Queued at 1.5 s, so the hand-over is due at 2.0 s. The updates below reach 1.9 s, where idle
    // still plays, and then 2.1 s. No third "blink" appears, because "4" takes over at the loop's
    // end.
    state.AddAnimation(0, "4", false, 0.0f);
    state.Update(0.4f);
    EXPECT_EQ(state.GetCurrent(0), idle);
    state.Update(0.2f);
    EXPECT_EQ(state.GetCurrent(0)->GetAnimationName(), "4");
    EXPECT_EQ(journal.Take(), (Lines{"complete idle", "end idle", "start 4"}));
}

TEST_F(AnimationStateTest, HandlersMayChainAnimationsAndBadRequestsThrow)
{
    auto chain = state.OnComplete().Subscribe(
        [this](const TrackEntryPtr& entry)
        {
            // Without this test, each completed loop of "4" would set "4" again.
            if (entry->GetAnimationName() == "3")
            {
                state.SetAnimation(0, "4", true);
            }
        });
    state.SetAnimation(0, "3", false);
    // SetAnimation runs here from inside a notification of the same update, so the state has to
    // cope with its track changing while it reports.
    state.Update(0.5f);
    EXPECT_EQ(journal.Take(), (Lines{"start 3", "event burst:", "complete 3", "end 3", "start 4"}));
    EXPECT_TRUE(state.GetCurrent(0)->GetLoop());

    // An unknown name and a negative track give different exception types, and neither disturbs
    // what is playing.
    EXPECT_THROW(state.SetAnimation(0, "missing", false), ArgumentException);
    EXPECT_THROW(state.AddAnimation(-1, "2", false, 0.0f), ArgumentOutOfRangeException);
    EXPECT_EQ(state.GetCurrent(0)->GetAnimationName(), "4");

    state.ClearTrack(0);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(journal.Take(), (Lines{"end 4"}));
}

TEST(SkeletonComponentTest, StateIsAbsentUntilInitialisedThenPlaysWithTheComponentTimeScale)
{
    Runtime runtime;
    auto& object = runtime.GetSceneManager().CreateObject("chest");
    auto& skeleton = object.AddComponent<SkeletonAnimation>();
    // Before Initialize there is no state or skeleton to hand out, so callers get null and have to
    // check.
    EXPECT_FALSE(skeleton.IsValid());
    EXPECT_EQ(skeleton.GetAnimationState(), nullptr);
    EXPECT_EQ(skeleton.GetSkeleton(), nullptr);

    skeleton.SetSkeletonData(ChestData());
    // Name and loop flag are set before Initialize, which starts the animation with them.
    skeleton.SetAnimationName("idle");
    skeleton.SetLoop(true);
    skeleton.Initialize();
    ASSERT_NE(skeleton.GetAnimationState(), nullptr);
    AnimationState& state = *skeleton.GetAnimationState();
    EXPECT_EQ(state.GetCurrent(0)->GetAnimationName(), "idle");
    EXPECT_TRUE(state.GetCurrent(0)->GetLoop());

    auto entry = state.SetAnimation(0, "2", false);
    skeleton.SetTimeScale(2.0f);
    // The component's scale multiplies the step: 0.25 s at scale 2 moves the entry by 0.5 s. The
    // second step reaches 1.0 s, the length of "2".
    runtime.Step(0.25f);
    EXPECT_FLOAT_EQ(entry->GetTrackTime(), 0.5f);
    runtime.Step(0.25f);
    EXPECT_TRUE(entry->IsComplete());

    // A frozen canvas skeleton does not move, also when advanced by hand.
    auto& graphic = object.CreateChild("ui").AddComponent<SkeletonGraphic>();
    graphic.SetSkeletonData(ChestData());
    graphic.Initialize();
    auto opening = graphic.GetAnimationState()->SetAnimation(0, "3", false);
    graphic.SetFreeze(true);
    runtime.Step(0.25f);
    graphic.Advance(0.25f);
    EXPECT_FLOAT_EQ(opening->GetTrackTime(), 0.0f);
    graphic.SetFreeze(false);
    // The time that passed while frozen is not made up: the entry stands at exactly this one
    // advance.
    graphic.Advance(0.25f);
    EXPECT_FLOAT_EQ(opening->GetTrackTime(), 0.25f);
}

TEST(SkeletonTest, SkinsResolveSlotAttachmentsWithTheDefaultSkinBehind)
{
    Skeleton skeleton(ChestData());
    const int body = skeleton.FindSlotIndex("body");
    const int item = skeleton.FindSlotIndex("item");
    EXPECT_EQ(skeleton.GetSlotAttachment(body)->Name, "body");
    // Empty although the default skin holds a "coin" for this slot: a skin only offers
    // attachments, and the setup pose names none here.
    EXPECT_EQ(skeleton.GetSlotAttachment(item), nullptr);

    // The slot still asks for "body"; changing the skin changes what that name resolves to.
    skeleton.SetSkin("gold");
    EXPECT_EQ(skeleton.GetSkin()->GetName(), "gold");
    EXPECT_EQ(skeleton.GetSlotAttachment(body)->Name, "gold-body");

    // A skin of the game's own: a copy of another plus an attachment of its own, which shows a
    // sprite of the game's choosing.
    auto equip = std::make_shared<Skin>("Equip");
    // Brings the gold body into the new skin, which is why the body is still "gold-body" at the
    // end.
    equip->AddAttachments(*skeleton.GetData().FindSkin("gold"));
    const auto coin = Sprite::Create(std::make_shared<Texture>("coin", 16, 16), {0, 0, 16, 16});
    equip->SetAttachment(item, "coin", std::make_shared<Attachment>(Attachment{"gold-coin", coin}));
    skeleton.SetSkin(equip);
    // Both the default skin and "Equip" have a "coin" for this slot. Getting "gold-coin" shows
    // that the current skin is asked before the default one.
    skeleton.SetAttachment("item", "coin");
    EXPECT_EQ(skeleton.GetSlotAttachment(item)->Name, "gold-coin");
    EXPECT_EQ(skeleton.GetSlotAttachment(item)->Sprite, coin);
    EXPECT_EQ(skeleton.GetSlotAttachment(body)->Name, "gold-body");

    // Puts each slot back to the attachment named in the data, which for "item" is none.
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.GetSlotAttachment(item), nullptr);

    // Unknown names are argument errors; index 5 lies outside the two slots and is a range error.
    EXPECT_THROW(skeleton.SetSkin("missing"), ArgumentException);
    EXPECT_THROW(skeleton.SetAttachment("item", "hat"), ArgumentException);
    EXPECT_THROW(skeleton.GetSlotAttachment(5), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Engine::Animation
