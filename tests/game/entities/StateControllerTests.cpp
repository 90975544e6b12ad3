/*
 * Drives forward and loop controllers through completions, direct sets, frames and restores, and
 * checks the index, the active state objects, the emissions and the order of the journal. Objects
 * and their settings are put in place before Start, which injects the scene and loads each
 * controller's first state. Counters are made after Start, so that first load is not in their
 * counts. CompleteCurrentState moves by the controller's own rule while SetState goes to a given
 * index, and several tests turn on that difference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/ActionHandler.h"
#include "game/entities/AudioHandler.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/LoopStateController.h"
#include "game/entities/VFXHandler.h"
#include "game/level/Goal.h"
#include "tests/game/entities/StateControllerBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;
using Entities::StateController::LoopStateController;
using Entities::StateController::States::EStateInteractState;
using Lines = std::vector<std::string>;
using EPath = StateControllerBed::EPathStatus;

// Counts a stream's emissions.
struct Counter
{
    // The handler captures this, so a Counter has to stay where it was constructed: a copy would
    // have its own Count while the handler went on raising the first one's.
    explicit Counter(const Engine::IObservable<Engine::Unit>& stream)
        : Subscription(stream.Subscribe([this](const Engine::Unit&) { ++Count; }))
    {
    }
    // Declared before Subscription, so it is already 0 when subscribing starts and an emission
    // made during Subscribe would be kept.
    int Count = 0;
    Engine::DisposablePtr Subscription;
};

TEST(ForwardStateControllerTest, TwoCompletionsReachTheLastStateWhichCompletesTheControllerAndMarksItsGoal)
{
    StateControllerBed bed;
    ForwardStateController& crate = bed.AddObject("crate", 3);
    // The goal sits on the controller's own object and is added before Start, so it is there when
    // the scope injects the scene.
    auto& goal = crate.GetSceneObject().AddComponent<Services::Goal>();
    bed.Start();
    Counter changed(crate.StateChanged());
    Counter completed(crate.Completed());
    EXPECT_EQ(bed.ActiveStates(crate), "0");

    EXPECT_EQ(&crate.GetNextState(), crate.GetStates()[1]);
    crate.CompleteCurrentState();
    EXPECT_EQ(crate.GetCurrentStateIndex(), 1);
    EXPECT_FALSE(crate.IsCompleted());
    // The list begins with the current state itself: at index 1 of three it holds s1 and s2.
    EXPECT_EQ(crate.EnumerateNextStates(), (std::vector<Entities::StateController::States::IState*>{
                                               crate.GetStates()[1], crate.GetStates()[2]}));
    crate.CompleteCurrentState();
    EXPECT_EQ(crate.GetCurrentStateIndex(), 2);
    EXPECT_EQ(bed.ActiveStates(crate), "2");
    EXPECT_EQ(changed.Count, 2);
    EXPECT_EQ(completed.Count, 1);
    EXPECT_TRUE(crate.IsCompleted());
    EXPECT_TRUE(goal.IsCompleted().Value());
    // At the end there is nothing further to move to, so the next state is the current one.
    EXPECT_EQ(&crate.GetNextState(), &crate.GetCurrentState());

    // A completion at the end must do nothing at all. The empty journal also rules out the last
    // state being exited and entered again, which the index alone would not show.
    bed.Journal.clear();
    crate.CompleteCurrentState();
    EXPECT_EQ(crate.GetCurrentStateIndex(), 2);
    EXPECT_EQ(changed.Count, 2);
    EXPECT_EQ(completed.Count, 1);
    EXPECT_TRUE(bed.Journal.empty());
}

TEST(ForwardStateControllerTest,
     ALastStateBeforeTheEndIsNeverTappableAndTheStatesPastItAreReachedOnlyBySetState)
{
    Engine::ScopedLogCapture log;
    StateControllerBed bed;
    ForwardStateController& gate = bed.AddObject("gate", 4);
    // Of the four states s1 becomes the end, and s2 and s3 lie past it. It is set before Start
    // because s1 already has to read NotInteractable right after the first load.
    gate.LastStateIndex = 1;
    bed.Start();
    EXPECT_EQ(bed.StateOf(gate, 0).GetInteractState(), EStateInteractState::Interactable);
    EXPECT_EQ(bed.StateOf(gate, 1).GetInteractState(), EStateInteractState::NotInteractable);
    Counter completed(gate.Completed());

    // The first completion reaches index 1 and completes the gate; the second finds it at its end,
    // so neither the index nor the count moves.
    gate.CompleteCurrentState();
    EXPECT_EQ(gate.GetCurrentStateIndex(), 1);
    EXPECT_TRUE(gate.IsCompleted());
    gate.CompleteCurrentState();
    EXPECT_EQ(gate.GetCurrentStateIndex(), 1);
    EXPECT_EQ(completed.Count, 1);

    // A completed controller still obeys SetState, and every set at or past L completes it again.
    gate.SetState(3);
    EXPECT_EQ(gate.GetCurrentStateIndex(), 3);
    EXPECT_EQ(bed.ActiveStates(gate), "3");
    EXPECT_EQ(completed.Count, 2);
    // Going past the end is reported and still carried out: the index is 3 although the assertion
    // was logged.
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error, "Assert: /Level/gate is trying to load wrong state."), 1);
    // Index 0 lies before the end, so this set raises no further completion and the count stays at
    // 2.
    gate.SetState(0);
    EXPECT_EQ(gate.GetCurrentStateIndex(), 0);
    EXPECT_EQ(completed.Count, 2);
}

TEST(LoopStateControllerTest, GoesBackToItsLoopStartAfterItsLastStateAndCompletesOnlyWhenSetToIt)
{
    StateControllerBed bed;
    LoopStateController& mill = bed.AddObject<LoopStateController>("mill", 4);
    mill.LoopStartIndex = 1;
    bed.Start();
    Counter completed(mill.Completed());
    // A loop never ends by moving on, so its last state stays as authored.
    EXPECT_EQ(bed.StateOf(mill, 3).GetInteractState(), EStateInteractState::Interactable);

    // The starting index is recorded first, so seven steps give eight entries. The fourth step
    // goes from 3 back to 1, the seventh does so again, and index 0 is not visited a second time.
    std::vector<int> visited{mill.GetCurrentStateIndex()};
    for (int step = 0; step < 7; ++step)
    {
        mill.CompleteCurrentState();
        visited.push_back(mill.GetCurrentStateIndex());
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(completed.Count, 0);
    EXPECT_FALSE(mill.IsCompleted());

    // The walk above reached index 3 twice without completing the mill; only the explicit set to
    // it does.
    mill.SetState(3);
    EXPECT_EQ(completed.Count, 1);
    EXPECT_TRUE(mill.IsCompleted());
    // Completed or not, it goes on looping.
    mill.CompleteCurrentState();
    EXPECT_EQ(mill.GetCurrentStateIndex(), 1);
}

TEST(ForwardStateControllerTest, TheObjectHoldsItsNearestWayPointExactlyWhileItsStateBlocksIt)
{
    // Held has one entry per path state. Changes counts the point being taken and given up, not
    // each advance: two blocked states in a row keep the same hold, so blocked, blocked, free
    // gives 2, one for taking it at the first load and one for the release.
    struct Case
    {
        const char* Name;
        std::vector<EPath> Paths;
        // After the first load and after each completion: whether the object holds its point.
        std::vector<bool> Held;
        // The graph's change notices over the same steps.
        int Changes;
    };
    const Case cases[]{
        {"free, then blocked, then free",
         {EPath::Free, EPath::Blocked, EPath::Free},
         {false, true, false},
         2},
        {"blocked twice, then free", {EPath::Blocked, EPath::Blocked, EPath::Free}, {true, true, false}, 2},
        {"free twice", {EPath::Free, EPath::Free}, {false, false}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        StateControllerBed bed;
        bed.AddPoint("far", 0.0f, 0.0f);
        // The rubble stands at (4.5, 0.5), about 0.7 from this point and about 4.5 from the far
        // one, so only this one may be held.
        Services::WayPoint& near = bed.AddPoint("near", 5.0f, 0.0f);
        ForwardStateController& rubble = bed.AddObject("rubble", c.Paths, 4.5f, 0.5f);
        int changes = 0;
        // Watching starts before Start so that a point taken by the first load is counted. Zeroing
        // the count afterwards drops anything raised by subscribing itself.
        const auto watching = bed.Graph.PathChanged().Subscribe([&](const Engine::Unit&) { ++changes; });
        changes = 0;
        bed.Start();
        // The graph announced itself when the scope injected it.
        changes -= 1;
        std::vector<bool> held;
        // The hold is read before each completion, so entry i belongs to state i. The last pass
        // completes the end state, which does not move the controller and so must add no notice.
        for (std::size_t step = 0; step < c.Paths.size(); ++step)
        {
            Services::WayPoint* holder =
                bed.Graph.GetWayPointForConnectedSceneObject(rubble.GetSceneObject());
            EXPECT_TRUE(holder == nullptr || holder == &near);
            held.push_back(holder != nullptr);
            rubble.CompleteCurrentState();
        }
        EXPECT_EQ(held, c.Held);
        EXPECT_EQ(changes, c.Changes);
    }
}

TEST(ForwardStateControllerTest, AnAdvanceRebuildsTheOutlinesOnlyWhenTheObjectsTappabilityChanges)
{
    StateControllerBed bed;
    ForwardStateController& well = bed.AddObject("well", 4);
    // Together with the last state, which is forced, this makes the tappability along the list
    // yes, yes, no, no.
    bed.StateOf(well, 2).InteractState = EStateInteractState::NotInteractable;
    bed.Start();
    // The first load rebuilt them once.
    EXPECT_EQ(bed.Outlines->GetRebuildCount(), 1);

    std::vector<int> rebuilds;
    for (int step = 0; step < 3; ++step)
    {
        // The rebuild count runs on over the bed's life, so each step is measured as a difference.
        const int before = bed.Outlines->GetRebuildCount();
        well.CompleteCurrentState();
        rebuilds.push_back(bed.Outlines->GetRebuildCount() - before);
    }
    // Tappable to tappable, to not tappable, to the forced last state that is not tappable either.
    EXPECT_EQ(rebuilds, (std::vector<int>{0, 1, 0}));
    // A set always rebuilds them.
    const int before = bed.Outlines->GetRebuildCount();
    well.SetState(0);
    EXPECT_EQ(bed.Outlines->GetRebuildCount() - before, 1);
}

TEST(ForwardStateControllerTest, TheCurrentStateTicksOnlyWhileTheLevelIsPlayedAndNotPaused)
{
    StateControllerBed bed;
    ForwardStateController& clock = bed.AddObject("clock", 2);
    bed.Start();
    // The number of journal entries equals the number of ticks because the clock stays in s0, so
    // no enter or exit is written during these frames.
    const auto ticksAfterAFrame = [&]
    {
        bed.Journal.clear();
        bed.Step();
        return static_cast<int>(bed.Journal.size());
    };
    // The bed starts in Loading, where a frame must not tick the state.
    EXPECT_EQ(ticksAfterAFrame(), 0);
    bed.Play();
    EXPECT_EQ(ticksAfterAFrame(), 1);
    EXPECT_EQ(bed.Journal, (Lines{"tick s0"}));
    bed.Pause->TogglePause(true);
    EXPECT_EQ(ticksAfterAFrame(), 0);
    bed.Pause->TogglePause(false);
    EXPECT_EQ(ticksAfterAFrame(), 1);
    bed.States->SetState(Services::GameStateManager::EGameState::Victory);
    EXPECT_EQ(ticksAfterAFrame(), 0);
    EXPECT_EQ(clock.GetCurrentStateIndex(), 0);
}

TEST(ForwardStateControllerTest, TheLevelsInjectorEntersAControllersFirstStateBeforeThatStateIsInitialised)
{
    StateControllerBed bed;
    bed.AddObject("fence", 2);
    bed.Start();
    // The controller's object comes before its children in scene order, so s0 is entered before
    // either state is initialised. An Enter therefore cannot rely on anything its own Initialize
    // sets up. The inactive s1 is initialised too.
    EXPECT_EQ(bed.Journal, (Lines{"enter s0", "initialize s0", "initialize s1"}));
}

// A state that moves its controller on from inside its Enter, as a met condition does.
class ForwardingState final : public RecordingState
{
public:
    int Target = 0;
    // The base runs first, so the state counts as entered and is in the journal before the nested
    // SetState exits it again.
    void Enter() override
    {
        RecordingState::Enter();
        GetStateController()->SetState(Target);
    }
};

TEST(ForwardStateControllerTest, ATransitionMadeInsideAStatesEnterDecidesWhereTheOuterOneEnds)
{
    StateControllerBed bed;
    ForwardStateController& bridge = bed.AddObject("bridge", 0);
    for (const char* name : {"s0", "s1", "s2", "s3"})
    {
        // Both branches bind as a RecordingState reference. StateOf later asks the s1 child for a
        // RecordingState and gets the ForwardingState through its base.
        auto& state = std::string(name) == "s1"
                          ? bridge.GetSceneObject().CreateChild(name).AddComponent<ForwardingState>()
                          : bridge.GetSceneObject().CreateChild(name).AddComponent<RecordingState>();
        state.Journal = &bed.Journal;
    }
    bridge.GetSceneObject().FindChild("s1")->GetComponent<ForwardingState>()->Target = 3;
    bed.Start();
    Counter changed(bridge.StateChanged());
    Counter completed(bridge.Completed());
    bed.Journal.clear();

    // The advance exits s0 and enters s1, whose Enter sets index 3 before returning, so s1 is
    // exited and s3 entered inside the outer call. Once that call resumes it must not put index 1
    // back.
    bridge.CompleteCurrentState();
    EXPECT_EQ(bridge.GetCurrentStateIndex(), 3);
    EXPECT_EQ(bed.ActiveStates(bridge), "3");
    EXPECT_TRUE(bed.StateOf(bridge, 3).IsEntered());
    EXPECT_FALSE(bed.StateOf(bridge, 1).IsEntered());
    EXPECT_EQ(bed.Journal, (Lines{"exit s0", "enter s1", "exit s1", "enter s3"}));
    // Once for the inner set, once for the outer advance; the goal check completed it once each.
    EXPECT_EQ(changed.Count, 2);
    EXPECT_EQ(completed.Count, 2);
}

// Each object state of the bed carries a silent handler of the three families a restore mutes.
void AddMutedHandlers(ForwardStateController& controller)
{
    // The handlers are only attached here; muting them is left to the restore. The journal adds "
    // muted" only if at least one handler exists and all of them are muted, so with three per
    // state a single family left out would remove the suffix.
    for (Engine::SceneObject* state : controller.GetSceneObject().GetChildren())
    {
        state->AddComponent<Entities::StateController::Handlers::AudioHandlerNone>();
        state->AddComponent<Entities::StateController::Handlers::VFXHandlerNone>();
        state->AddComponent<Entities::StateController::Handlers::ActionHandlerNone>();
    }
}

TEST(ForwardStateControllerTest, ARestoreEntersTheSavedStateWithTheHandlersMutedAndUnmutesThemWhateverHappens)
{
    StateControllerBed bed;
    ForwardStateController& hut = bed.AddObject("hut", 3);
    AddMutedHandlers(hut);
    bed.Start();
    bed.Journal.clear();

    // The restore goes straight from s0 to s2: s1 leaves no entry, and both the exit and the enter
    // happen while the handlers are muted.
    hut.Deserialize(R"({"IsCompleted":false,"CurrentStateIndex":2,"StatesData":["","",""]})");
    EXPECT_EQ(bed.Journal, (Lines{"exit s0 muted", "enter s2 muted"}));
    EXPECT_EQ(hut.GetCurrentStateIndex(), 2);
    EXPECT_EQ(bed.ActiveStates(hut), "2");
    // A restore is no goal check: the goals restore their own progress.
    EXPECT_FALSE(hut.IsCompleted());
    const auto isMuted = [&]
    {
        return hut.GetSceneObject()
            .GetComponentInChildren<Entities::StateController::Handlers::ActionHandler>(true)
            ->IsMuted();
    };
    EXPECT_FALSE(isMuted());

    // The texts fail at different depths: no JSON at all, an object without an index, and an array
    // in place of an object. Each must throw, leave index 2 in place and leave the handler
    // unmuted.
    for (const char* unreadable : {"not a text of a controller", R"({"IsCompleted":false})", "[]"})
    {
        SCOPED_TRACE(unreadable);
        EXPECT_THROW(hut.Deserialize(unreadable), Engine::FormatException);
        EXPECT_FALSE(isMuted());
        EXPECT_EQ(hut.GetCurrentStateIndex(), 2);
    }
}

}  // namespace
}  // namespace Quorvane::Testing
