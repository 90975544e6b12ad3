/*
 * Checks when component hooks run, and in what order, by advancing frames by hand and comparing
 * recorded lines. Components append "label.Hook" to the fixture's journal, Step runs one frame,
 * and Take returns the lines and empties the journal. An expectation therefore covers just what
 * happened since the previous Take, and a bare Take() discards setup lines. Hooks caused by
 * AddComponent, SetActive or SetEnabled are expected inside that call, while Start, Update and
 * LateUpdate need a Step.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace Engine
{
namespace
{

using Lines = std::vector<std::string>;
using Testing::Journal;
using Testing::Recorder;
using Testing::Ticker;

class ComponentLifecycleTest : public Testing::JournalSceneTest
{
};

TEST_F(ComponentLifecycleTest, HooksRunInOrderOverFrames)
{
    auto& object = scenes.CreateObject("hero");
    auto& ticker = object.AddComponent<Ticker>(journal, "t");
    // The object is active, so both hooks have run by the time AddComponent returns, and Start is
    // left to the first frame.
    EXPECT_EQ(journal.Take(), (Lines{"t.Awake", "t.OnEnable"}));

    Step();
    EXPECT_EQ(journal.Take(), (Lines{"t.Start", "t.Update", "t.LateUpdate"}));
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"t.Update", "t.LateUpdate"}));

    ticker.SetEnabled(false);
    EXPECT_FALSE(ticker.IsActiveAndEnabled());
    // This frame runs while the ticker is disabled and adds no line. The Take below spans both
    // Steps yet holds one Update, and no second Start.
    Step();
    ticker.SetEnabled(true);
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"t.OnDisable", "t.OnEnable", "t.Update", "t.LateUpdate"}));

    Destroy(object);
    // Destroy has run no hook yet. The next Step runs both at its end, without an Update, since a
    // destroyed component has already left the frame's work.
    EXPECT_TRUE(journal.Take().empty());
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"t.OnDisable", "t.OnDestroy"}));
}

TEST_F(ComponentLifecycleTest, InactiveObjectRunsNothingUntilActivated)
{
    auto& parent = scenes.CreateObject("parent");
    parent.SetActive(false);
    auto& child = parent.CreateChild("child");
    EXPECT_TRUE(child.IsActiveSelf());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    child.AddComponent<Ticker>(journal, "a");
    // Disabling it before it was ever enabled leaves no OnDisable line, because that hook pairs
    // with an earlier OnEnable.
    child.AddComponent<Ticker>(journal, "b").SetEnabled(false);
    Step();
    EXPECT_TRUE(journal.Take().empty());

    // Awake runs for the disabled component too; only the enabled one is enabled and started.
    parent.SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"a.Awake", "a.OnEnable", "b.Awake"}));
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));

    parent.SetActive(false);
    // Setting the same state again is no change, so one OnDisable is recorded rather than two.
    // Reactivation then brings OnEnable alone: Awake and Start run once in a component's life.
    parent.SetActive(false);
    Step();
    parent.SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(ComponentLifecycleTest, ActivationWalksTheObjectBeforeItsChildren)
{
    auto& root = scenes.CreateObject("root");
    root.SetActive(false);
    root.AddComponent<Recorder>(journal, "root");
    auto& first = root.CreateChild("first");
    first.AddComponent<Recorder>(journal, "first");
    first.CreateChild("grandchild").AddComponent<Recorder>(journal, "grandchild");
    auto& off = root.CreateChild("off");
    // Its own flag keeps this object off when root is activated, so it is missing from both lists
    // below and still has its Awake ahead of it.
    off.SetActive(false);
    off.AddComponent<Recorder>(journal, "off");
    root.CreateChild("last").AddComponent<Recorder>(journal, "last");

    root.SetActive(true);
    EXPECT_EQ(journal.Take(),
              (Lines{"root.Awake", "root.OnEnable", "first.Awake", "first.OnEnable", "grandchild.Awake",
                     "grandchild.OnEnable", "last.Awake", "last.OnEnable"}));
    root.SetActive(false);
    EXPECT_EQ(journal.Take(),
              (Lines{"root.OnDisable", "first.OnDisable", "grandchild.OnDisable", "last.OnDisable"}));

    // Moving under an active parent activates in the hierarchy, as does leaving an inactive one.
    auto& host = scenes.CreateObject("host");
    // The root is inactive again by now, so this sets the object's own flag without making it
    // active in the hierarchy. The hooks come from the SetParent call that follows.
    off.SetActive(true);
    off.SetParent(&host);
    EXPECT_EQ(journal.Take(), (Lines{"off.Awake", "off.OnEnable"}));
}

TEST_F(ComponentLifecycleTest, ComponentAddedDuringUpdateStartsInTheNextFrame)
{
    auto& object = scenes.CreateObject("spawner");
    auto& spawner = object.AddComponent<Ticker>(journal, "spawner");
    spawner.OnUpdate = [&]
    {
        // Clearing the action limits it to one spawn. Ticker runs a copy, so the captures used on
        // the next line outlive this assignment.
        spawner.OnUpdate = nullptr;
        object.AddComponent<Ticker>(journal, "spawned");
    };
    journal.Take();
    // The spawned component wakes inside the spawner's Update but gets neither Update nor
    // LateUpdate in this frame, although LateUpdate had not begun when it was added.
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"spawner.Start", "spawner.Update", "spawned.Awake", "spawned.OnEnable",
                                     "spawner.LateUpdate"}));
    // Pending Starts run before the first Update of the frame, so spawned.Start comes even ahead
    // of the older spawner's Update.
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"spawned.Start", "spawner.Update", "spawned.Update",
                                     "spawner.LateUpdate", "spawned.LateUpdate"}));
}

TEST_F(ComponentLifecycleTest, OnlyOverridersUpdateAndChangesDuringUpdateApplyAtOnce)
{
    auto& object = scenes.CreateObject("crew");
    object.AddComponent<Recorder>(journal, "quiet");
    auto& a = object.AddComponent<Ticker>(journal, "a");
    auto& b = object.AddComponent<Ticker>(journal, "b");
    auto& c = object.AddComponent<Ticker>(journal, "c");
    Step();
    journal.Take();
    // Four components are attached, but the Recorder overrides no per-frame hook, which leaves the
    // three tickers.
    EXPECT_EQ(scenes.UpdatingComponentCount(), 3u);

    // a disables c and destroys b before they run: neither updates this frame.
    a.OnUpdate = [&]
    {
        a.OnUpdate = nullptr;
        // Disabling takes effect inside the call, so c.OnDisable directly follows a.Update. The
        // hooks of b wait for the end of the frame and come after a.LateUpdate.
        c.SetEnabled(false);
        Destroy(b);
    };
    Step();
    EXPECT_EQ(journal.Take(),
              (Lines{"a.Update", "c.OnDisable", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));

    // A component enabled again after its start rejoins at the end of the order.
    c.SetEnabled(true);
    // With b gone and c back, the order is a, c. Switching a off and on moves it behind c, giving
    // c, a for both Update and LateUpdate.
    a.SetEnabled(false);
    a.SetEnabled(true);
    journal.Take();
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"c.Update", "a.Update", "c.LateUpdate", "a.LateUpdate"}));
}

TEST_F(ComponentLifecycleTest, StartWaitsUntilTheComponentIsEnabled)
{
    auto& object = scenes.CreateObject("late");
    auto& ticker = object.AddComponent<Ticker>(journal, "t");
    // No frame has run yet, so Start is still pending. It survives two frames spent disabled and
    // runs in the first enabled one, ahead of Update.
    ticker.SetEnabled(false);
    Step();
    Step();
    journal.Take();
    ticker.SetEnabled(true);
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"t.OnEnable", "t.Start", "t.Update", "t.LateUpdate"}));
}

TEST_F(ComponentLifecycleTest, FocusAndPauseReachActiveEnabledComponentsOnly)
{
    scenes.CreateObject("on").AddComponent<Recorder>(journal, "on");
    scenes.CreateObject("disabled").AddComponent<Recorder>(journal, "disabled").SetEnabled(false);
    auto& inactive = scenes.CreateObject("inactive");
    inactive.AddComponent<Recorder>(journal, "inactive");
    inactive.SetActive(false);
    auto& kept = scenes.CreateObject("kept");
    kept.AddComponent<Recorder>(journal, "kept");
    // Keeping the object moves it to the scene for kept objects, which is notified after the
    // ordinary one. Hence "on" comes before "kept" for each of the two events.
    scenes.KeepAcrossSceneLoads(kept);
    journal.Take();

    scenes.NotifyApplicationFocus(false);
    scenes.NotifyApplicationPause(true);
    EXPECT_EQ(journal.Take(), (Lines{"on.Unfocus", "kept.Unfocus", "on.Pause", "kept.Pause"}));
}

TEST_F(ComponentLifecycleTest, ThrowingHookIsLoggedWithTheComponentsTypeAndPlaceAndTheFrameGoesOn)
{
    ScopedLogCapture capture;
    auto& object = scenes.CreateObject("fragile");
    // The parent makes the object's path /Level/fragile, which the logged message must contain.
    object.SetParent(&scenes.CreateObject("Level"));
    auto& bad = object.AddComponent<Ticker>(journal, "bad");
    object.AddComponent<Ticker>(journal, "good");
    // The action is not cleared, so it throws in both frames and two errors are expected. Since
    // "good" was added after "bad", its two Update lines prove that the throw does not cut the
    // frame short.
    bad.OnUpdate = [] { throw std::runtime_error("boom"); };
    Step();
    Step();
    EXPECT_EQ(capture->Count(ELogLevel::Error, "Update of Ticker at /Level/fragile failed: boom"), 2);
    const auto lines = journal.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "good.Update"), 2);
    EXPECT_EQ(capture->Entries().front().ContextName, "fragile");
}

}  // namespace
}  // namespace Engine
