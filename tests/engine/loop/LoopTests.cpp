/*
 * Checks how Loop runs a frame: the order of phases, the time values, changes to handlers and
 * pollers while a phase runs, and exceptions. The tests build their own Loop, register callbacks
 * that write to a local list, call Step once per frame and compare the list. A handler runs every
 * frame until removed, while a poller runs until its Poll returns true. An exception from a
 * handler is logged and the frame goes on; one from a poller leaves Step.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"

namespace Engine
{
namespace
{

// Writes its name at each poll and reports itself finished after the given number of polls.
class RecordingPoller final : public IPoller
{
public:
    RecordingPoller(std::vector<std::string>& log, std::string name, int polls)
        : _log(log)
        , _name(std::move(name))
        , _remaining(polls)
    {
    }
    bool Poll() override
    {
        _log.push_back(_name);
        // True means finished. With polls = 1 the first call counts down to 0 and returns true;
        // with 1000 it reaches 999 and returns false.
        return --_remaining <= 0;
    }

private:
    // Held by reference, so the list must outlive the poller.
    std::vector<std::string>& _log;
    std::string _name;
    int _remaining;
};

TEST(LoopTest, RunsEveryPhaseOnceInTheDocumentedOrder)
{
    Loop loop;
    std::vector<std::string> order;
    std::vector<Loop::HandlerRegistration> registrations;
    // Registered in reverse so that the order comes from the phases, not from registration.
    for (int i = static_cast<int>(EPhase::Count) - 1; i >= 0; --i)
    {
        // A fresh constant in each turn, captured by value below, because the handler runs after
        // this loop has ended.
        const auto phase = static_cast<EPhase>(i);
        registrations.push_back(
            loop.AddHandler(phase, [&order, phase] { order.push_back(ToString(phase)); }));
    }

    loop.Step(0.1f);

    const std::vector<std::string> expected{"Time",       "Input",    "FixedUpdate",  "Start",
                                            "Update",     "Tick",     "UpdateAwaits", "Tweens",
                                            "LateUpdate", "LateTick", "LateAwaits",   "EndOfFrame"};
    EXPECT_EQ(order, expected);
}

TEST(LoopTest, AdvancesScaledAndUnscaledTime)
{
    Loop loop;
    loop.Step(0.5f);
    // Applies from the next step on: the first 0.5 counts in both clocks, the following 0.25 only
    // in the unscaled one, giving 0.5 and 0.75.
    loop.SetTimeScale(0.0f);
    loop.Step(0.25f);

    const auto& time = loop.Time();
    // Frames are counted even while the time scale is zero.
    EXPECT_EQ(time.FrameCount, 2);
    EXPECT_FLOAT_EQ(time.DeltaTime, 0.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime, 0.25f);
    EXPECT_DOUBLE_EQ(time.Time, 0.5);
    EXPECT_DOUBLE_EQ(time.UnscaledTime, 0.75);
    EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup, 0.75);
}

TEST(LoopTest, HandlersAddedOrRemovedDuringAPhaseTakeEffectSafely)
{
    Loop loop;
    std::vector<std::string> calls;
    // Both registrations are declared before the first handler because it captures them by
    // reference and fills or removes them later.
    Loop::HandlerRegistration second;
    Loop::HandlerRegistration added;
    auto first =
        loop.AddHandler(EPhase::Update,
                        [&]
                        {
                            calls.push_back("first");
                            // The second handler is still due in this phase, and removing it now
                            // keeps it from running even once. In the next frame this removes an
                            // already removed registration, which has no effect.
                            second.Remove();
                            // The size is 1 only in the first frame, so the extra handler is added
                            // once; by the second frame it is 2.
                            if (calls.size() == 1)
                            {
                                added = loop.AddHandler(EPhase::Update, [&] { calls.push_back("added"); });
                            }
                        });
    second = loop.AddHandler(EPhase::Update, [&] { calls.push_back("second"); });

    loop.Step(0.1f);
    // The handler added during the phase is not run until the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    loop.Step(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

// The handler's captures stay valid through its own call even when it removes itself or makes the
// list grow (the sanitizer build catches a handler run from freed or moved storage).
TEST(LoopTest, AHandlerMayRemoveItselfOrGrowTheListAndStillReadItsCaptures)
{
    Loop loop;
    std::vector<std::string> calls;
    std::vector<Loop::HandlerRegistration> added;
    Loop::HandlerRegistration self;
    // 64 characters are too long for the usual in-place string buffer, so the captured copy has
    // its own heap storage and a read after its release can be caught.
    const std::string name(64, 'h');
    self = loop.AddHandler(EPhase::Update,
                           [&, name]
                           {
                               // The order matters: the handler first removes itself, then adds
                               // enough handlers to make the list grow, and only then reads its
                               // captured name.
                               self.Remove();
                               for (int i = 0; i < 100; ++i)
                               {
                                   added.push_back(loop.AddHandler(EPhase::Update, [] {}));
                               }
                               calls.push_back(name);
                           });

    loop.Step(0.1f);
    loop.Step(0.1f);
    // One entry after two frames: the removed handler finishes its running call and is not called
    // again.
    EXPECT_EQ(calls, (std::vector<std::string>{name}));
}

TEST(LoopTest, PollerAddedDuringItsPhaseWaitsForTheNextFrame)
{
    Loop loop;
    std::vector<std::string> log;
    RecordingPoller late(log, "late", 1);
    auto handler = loop.AddHandler(EPhase::UpdateAwaits,
                                   [&]
                                   {
                                       // FrameCount is already 1 while the first step runs, so the
                                       // poller is added in that frame only.
                                       if (loop.Time().FrameCount == 1)
                                       {
                                           loop.AddPoller(EPhase::UpdateAwaits, &late);
                                       }
                                   });

    loop.Step(0.1f);
    EXPECT_TRUE(log.empty());
    loop.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
    // The single poll returned true, which makes the loop drop the poller by itself.
    EXPECT_EQ(loop.PollerCount(EPhase::UpdateAwaits), 0u);
}

TEST(LoopTest, PollerAddedEarlierInTheFrameRunsThisFrameUnlessAskedToWait)
{
    Loop loop;
    std::vector<std::string> log;
    RecordingPoller sameFrame(log, "same", 1);
    RecordingPoller nextFrame(log, "next", 1);
    // Update comes before LateAwaits within a frame, so a poller added here can still be polled in
    // the same frame.
    auto handler = loop.AddHandler(EPhase::Update,
                                   [&]
                                   {
                                       if (loop.Time().FrameCount == 1)
                                       {
                                           loop.AddPoller(EPhase::LateAwaits, &sameFrame);
                                           // The last argument holds this poller back until the
                                           // next frame, although its phase is still to come.
                                           loop.AddPoller(EPhase::LateAwaits, &nextFrame, true);
                                       }
                                   });

    loop.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"same"}));
    loop.Step(0.1f);
    // "same" appears once because its only poll finished it in the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"same", "next"}));
}

TEST(LoopTest, RemovedPollerIsNeverPolledAgain)
{
    Loop loop;
    std::vector<std::string> log;
    // With 1000 polls it cannot finish within two frames, so only RemovePoller can explain that
    // polling stops.
    RecordingPoller forever(log, "forever", 1000);
    loop.AddPoller(EPhase::UpdateAwaits, &forever);
    loop.Step(0.1f);
    loop.RemovePoller(EPhase::UpdateAwaits, &forever);
    loop.Step(0.1f);
    EXPECT_EQ(log.size(), 1u);
}

TEST(LoopTest, AThrowingHandlerIsLoggedWithItsOwnerAndTheFrameGoesOn)
{
    ScopedLogCapture capture;
    Loop loop;
    std::vector<std::string> calls;
    auto before = loop.AddHandler(EPhase::Tick, [&] { calls.push_back("before"); });
    // The last argument is the owner named in the log; without it the message says "a loop
    // handler".
    auto named = loop.AddHandler(
        EPhase::Tick, [] { throw std::runtime_error("boom"); }, "ScoreBoard");
    auto unnamed = loop.AddHandler(EPhase::LateTick, [] { throw std::runtime_error("late boom"); });
    // Registered in the same phase behind the throwing handler, to show that the rest of the phase
    // still runs.
    auto after = loop.AddHandler(EPhase::Tick, [&] { calls.push_back("after"); });

    loop.Step(0.1f);
    EXPECT_FALSE(loop.IsInFrame());
    loop.Step(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after", "before", "after"}));
    // Two messages per frame, Tick before LateTick: a handler that throws stays registered and
    // fails again in the second frame.
    EXPECT_EQ(capture->Messages(ELogLevel::Error),
              (std::vector<std::string>{
                  "Tick of ScoreBoard failed: boom", "LateTick of a loop handler failed: late boom",
                  "Tick of ScoreBoard failed: boom", "LateTick of a loop handler failed: late boom"}));
}

// Fails its first poll.
class ThrowingPoller final : public IPoller
{
public:
    bool Poll() override { throw std::runtime_error("poll broke"); }
};

TEST(LoopTest, AFailureThatLeavesAFrameLeavesTheLoopBetweenFrames)
{
    Loop loop;
    ThrowingPoller poller;
    loop.AddPoller(EPhase::UpdateAwaits, &poller);
    // Unlike a handler's exception, a poller's passes through Step to the caller.
    EXPECT_THROW(loop.Step(0.1f), std::runtime_error);
    EXPECT_FALSE(loop.IsInFrame());
    // This poller throws at every poll, so it has to be taken out before a frame can finish.
    loop.RemovePoller(EPhase::UpdateAwaits, &poller);
    loop.Step(0.1f);
    // The failed frame counts too: two steps give 2.
    EXPECT_EQ(loop.Time().FrameCount, 2);
}

}  // namespace
}  // namespace Engine
