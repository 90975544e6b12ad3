/*
 * Plays a small level around a host object whose wait-until state holds one condition, and checks
 * when that condition lets the host's controller move on. A bed builds the road, the host and the
 * condition; the test adds targets and settings, then StartPlaying builds the level scope and
 * enters the first state. The test next causes the awaited event: a broadcast, another
 * controller's completion, a cleared path or a member's signal. The result is read from the
 * controller's current index, which goes up by one when the wait ends, and in some tests from its
 * variables, the claims or the captured log. Parameterized tests share one body, with their cases
 * listed right after it or after a helper.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/entities/Claimable.h"
#include "game/entities/StateBuilder.h"
#include "game/entities/VariableScope.h"
#include "game/entities/WaitUntilClaimTarget.h"
#include "game/entities/WaitUntilClaimedStateControllerProcessed.h"
#include "game/entities/WaitUntilCompositeAndCondition.h"
#include "game/entities/WaitUntilCompositeOrCondition.h"
#include "game/entities/WaitUntilNeighbourStateControllerCompleted.h"
#include "game/entities/WaitUntilPathExists.h"
#include "game/entities/WaitUntilSomethingRequireResource.h"
#include "game/entities/WaitUntilState.h"
#include "game/entities/WaitUntilStateCompleted.h"
#include "game/entities/WaitUntilStateControllerCompleted.h"
#include "game/entities/WaitUntilStateMessage.h"
#include "game/level/Resource.h"
#include "tests/game/entities/WaitBed.h"

namespace Quorvane::Testing
{
namespace
{

using namespace Entities::StateController::Conditions;
using Entities::StateController::ForwardStateController;
using Entities::StateController::States::StateBuilder;
using Entities::StateController::States::WaitUntilState;
using Lines = std::vector<std::string>;
using Services::EResourceType;

std::string PathOf(const Engine::SceneObject& object)
{
    return Core::Extensions::SceneObjectExtensions::GetScenePath(object);
}

// The Assert lines among `errors`, each cut after its message (the method and line follow).
Lines Asserts(const Lines& errors)
{
    // The text starts after the 8 characters of "Assert: " and ends before the last ", ". The last
    // one is taken because a message may hold a comma itself, as "Target is null, for ..." does.
    // With "Assert: myWp != null, M" the last ", " is at 20, so 20 - 8 = 12 characters are kept:
    // "myWp != null".
    Lines asserts;
    for (const std::string& error : errors)
    {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; an error with "Assert: " further in is left out.
        if (error.rfind("Assert: ", 0) == 0)
        {
            asserts.push_back(error.substr(8, error.rfind(", ") - 8));
        }
    }
    return asserts;
}

// A wait-until state with a condition of kind T on an object "host" standing on way point "a" of
// the road home - a - b - c, after `before` plain states and before three.
template <class T>
struct HostBed : WaitBed
{
    // `before` is also the index of the wait. With 0 the wait is entered by StartPlaying; with 1
    // the host first stands on a plain state, and the test enters the wait by completing that one,
    // after it has arranged the level.
    explicit HostBed(int before = 0)
    {
        AddRoad({"home", "a", "b", "c"});
        Wait = &AddHost<WaitUntilState>("host", "a", 3, before);
        Condition = std::make_shared<T>();
        Wait->Condition = Condition;
        Host = &ControllerOf(*Wait);
    }
    int Index() const { return Host->GetCurrentStateIndex(); }
    // Answers "-" for a variable that is not set, which MessageCase uses as its mark for a wait
    // that goes on.
    std::string Variable(const std::string& name) const
    {
        return Host->GetVariableScope().GetString(name, "-");
    }

    // Wait and Host point at components that belong to the level's scene objects, so they are not
    // owned here. The condition is shared with the state, so the test can still configure it
    // through its concrete type.
    WaitUntilState* Wait = nullptr;
    std::shared_ptr<T> Condition;
    ForwardStateController* Host = nullptr;
};

// One pattern, the messages broadcast in order, and the text expected in the variable. Heard also
// decides the expected index: 0 for "-", otherwise 1.
struct MessageCase
{
    const char* Name;
    std::string Pattern;
    Lines Messages;
    // "-" when the wait goes on.
    std::string Heard;
};

class MessageWaitTest : public ::testing::TestWithParam<MessageCase>
{
};

// The first matching message both fills the variable and ends the wait, so messages sent after it
// must not replace the text.
TEST_P(MessageWaitTest, AMatchingBroadcastEndsTheWaitAndItsTextIsKept)
{
    HostBed<WaitUntilStateMessage> bed;
    bed.Condition->Regex = GetParam().Pattern;
    EXPECT_EQ(StateBuilder::GetStateType(bed.Wait), StateBuilder::EStateType::WaitUntil);
    bed.StartPlaying();
    EXPECT_EQ(bed.Wait->Serialize(), R"({"Condition":""})");
    // Sent before any further frame has run, so the condition does not hear it yet. The Step below
    // is what lets the later messages reach it.
    bed.Broadcast("heard in the frame of the start");
    EXPECT_EQ(bed.Index(), 0) << "the listening starts a frame later";
    bed.Step();
    for (const std::string& message : GetParam().Messages)
    {
        bed.Broadcast(message);
    }
    EXPECT_EQ(bed.Variable(WaitUntilStateMessage::VariableName), GetParam().Heard);
    EXPECT_EQ(bed.Index(), GetParam().Heard == "-" ? 0 : 1);
}

// The pattern is searched for anywhere in a message, and the whole message is kept, not the
// matched part: "ready" takes "bridge-ready-now" in full. "^ready" ties the match to the start, so
// "bridge-ready" does not end the wait.
INSTANTIATE_TEST_SUITE_P(
    Patterns, MessageWaitTest,
    ::testing::Values(
        MessageCase{"EmptyTakesTheFirst", "", {"anything", "more"}, "anything"},
        MessageCase{"FoundInTheMiddle", "ready", {"bridge-ready-now"}, "bridge-ready-now"},
        MessageCase{"AnchoredMissesTheMiddle", "^ready", {"bridge-ready"}, "-"},
        MessageCase{"OthersAreSkipped", "bridge-ready", {"bridge-broken", "bridge-ready"}, "bridge-ready"}),
    [](const ::testing::TestParamInfo<MessageCase>& paramInfo) { return std::string(paramInfo.param.Name); });

// The unclosed parenthesis makes the pattern invalid. The error has to name both the pattern and
// the object's path, so that the faulty state can be found in a level. Later broadcasts add no
// second error and do not throw.
TEST(MessageWaitMendTest, AnInvalidPatternIsLoggedOnceAtTheStartAndMatchesNothing)
{
    HostBed<WaitUntilStateMessage> bed;
    bed.Condition->Regex = "bridge-(ready";
    Engine::ScopedLogCapture log;
    bed.StartPlaying();
    bed.Step();
    EXPECT_NO_THROW(bed.Broadcast("bridge-ready"));
    // This message is the pattern's own text: an invalid pattern must not fall back to a plain
    // text comparison.
    EXPECT_NO_THROW(bed.Broadcast("bridge-(ready"));
    const Lines errors = log->Messages(Engine::ELogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"bridge-(ready\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(PathOf(bed.Wait->GetSceneObject())), std::string::npos) << errors[0];
    EXPECT_EQ(bed.Index(), 0);
}

// The targets are tried in list order. The null entry, the one claimed by another object and the
// one without a Claimable are passed over, so `first` is taken and `second` stays free.
TEST(ClaimWaitTest, TheFirstFreeClaimableTargetIsClaimedAndItsKeyKept)
{
    HostBed<WaitUntilClaimTarget> bed;
    auto& taken = bed.AddTarget("taken", "", {QueueBed::EPathStatus::Free});
    auto& plain = bed.AddTarget("plain", "", {QueueBed::EPathStatus::Free});
    auto& first = bed.AddTarget("first", "", {QueueBed::EPathStatus::Free});
    auto& second = bed.AddTarget("second", "", {QueueBed::EPathStatus::Free});
    // The Claimable sits on the object of the target's first state, while the claims themselves
    // are made on the controller's object.
    for (ForwardStateController* claimable : {&taken, &first, &second})
    {
        QueueBed::State(*claimable, 0).GetSceneObject().AddComponent<Entities::Claimable>();
    }
    Engine::SceneObject& other = bed.Level.CreateChild("other");
    bed.Condition->Targets = {nullptr, &taken, &plain, &first, &second};
    bed.StartPlaying();
    // The rival claim fits between the start and the next frame, so `taken` is already held when
    // the condition makes its choice.
    ASSERT_TRUE(bed.Claims->TryPushClaim(other, taken.GetSceneObject()));
    EXPECT_EQ(bed.Index(), 0) << "the claim is tried a frame later";

    bed.Step();
    EXPECT_EQ(bed.Index(), 1);
    // The variable keeps the controller's GUID; WaitUntilClaimedStateControllerProcessed reads the
    // same variable to find the claimed controller.
    EXPECT_EQ(bed.Variable(WaitUntilClaimTarget::VariableName), first.GetGuid());
    EXPECT_FALSE(bed.Claims->TryPushClaim(other, first.GetSceneObject())) << "the host holds it";
    EXPECT_TRUE(bed.Claims->TryPushClaim(other, second.GetSceneObject()));
}

// With WaitStates at 2, the first change of the claimed controller leaves the host at 1 and the
// second moves it to 2. When the wait is entered again the count does not start over, so a single
// further change is enough.
TEST(ClaimedControllerWaitTest, ItIsMetAtTheChangeItCountsToWhichLaterVisitsDoNotCountAgain)
{
    HostBed<WaitUntilClaimedStateControllerProcessed> bed(1);
    bed.Condition->WaitStates = 2;
    // Six states leave room for the three completions below without the claimed controller running
    // out of states.
    auto& claimed =
        bed.AddTarget("claimed", "", std::vector<QueueBed::EPathStatus>(6, QueueBed::EPathStatus::Free));
    // Written by hand in place of a preceding claim wait. It has to be there before the wait is
    // entered, because the condition looks the controller up at its start.
    bed.Host->GetVariableScope().SetString(WaitUntilClaimTarget::VariableName, claimed.GetGuid());
    bed.StartPlaying();
    bed.Host->CompleteCurrentState();

    claimed.CompleteCurrentState();
    EXPECT_EQ(bed.Index(), 1);
    claimed.CompleteCurrentState();
    EXPECT_EQ(bed.Index(), 2);

    bed.Host->SetState(1);
    claimed.CompleteCurrentState();
    EXPECT_EQ(bed.Index(), 2) << "entered again, the first change meets it";
}

// Covers three entries into the same wait: without the variable it logs two errors, resumed from a
// save that holds the variable it works, and with a GUID that no object has it logs "Object not
// found".
TEST(ClaimedControllerWaitTest, WithoutTheVariableTheStartIsLoggedAndAResumeWithItFindsTheController)
{
    HostBed<WaitUntilClaimedStateControllerProcessed> bed;
    auto& claimed =
        bed.AddTarget("claimed", "", std::vector<QueueBed::EPathStatus>(3, QueueBed::EPathStatus::Free));
    Engine::ScopedLogCapture log;
    bed.StartPlaying();
    EXPECT_EQ(log->Messages(Engine::ELogLevel::Error),
              (Lines{"Can not initialize WaitUntilState: " + PathOf(bed.Wait->GetSceneObject()),
                     "Variable is empty"}));

    Entities::StateController::VariableScope saved;
    saved.SetString(WaitUntilClaimTarget::VariableName, claimed.GetGuid());
    nlohmann::json text = {{"IsCompleted", false},
                           {"CurrentStateIndex", 0},
                           {"StatesData", nlohmann::json::array()},
                           {"VariableScope", saved.ToText()}};
    // The resume replaces the variables and enters state 0 again, so the condition repeats its
    // lookup, now with the claimed controller's GUID. The error count staying at 2 shows that this
    // entry logged nothing.
    bed.Host->Deserialize(text.dump());
    claimed.CompleteCurrentState();
    EXPECT_EQ(bed.Index(), 1);
    EXPECT_EQ(log->Messages(Engine::ELogLevel::Error).size(), 2u);

    bed.Host->GetVariableScope().SetString(WaitUntilClaimTarget::VariableName, "/nowhere");
    bed.Host->SetState(0);
    EXPECT_EQ(log->Messages(Engine::ELogLevel::Error).back(), "Object not found");
}

// The target is complete before the wait is entered, so no later event would end it; the condition
// has to check at its start. The host then goes from 0 through 1 to 2 inside one
// CompleteCurrentState call, which means the controller must bear a completion raised while it is
// still entering a state.
TEST(ControllerWaitTest, ACompleteControllerEndsTheWaitDuringItsOwnEntry)
{
    HostBed<WaitUntilStateControllerCompleted> bed(1);
    auto& target = bed.AddTarget("target", "", {QueueBed::EPathStatus::Free, QueueBed::EPathStatus::Free});
    bed.Condition->Target = &target.GetSceneObject();
    bed.StartPlaying();
    target.CompleteCurrentState();
    ASSERT_TRUE(target.IsCompleted());

    bed.Host->CompleteCurrentState();
    EXPECT_EQ(bed.Index(), 2) << "the wait at 1 ended within the call that entered it";
}

// The host and the neighbour both stand on way point "a", which is how the condition finds its
// neighbour without a target being set. Going back to state 0 covers the second way: the neighbour
// is complete by then, so the wait ends within SetState.
TEST(NeighbourWaitTest, TheNeighbourOnTheWayPointCountsWhenItCompletesAndAtOnceWhenItIsComplete)
{
    HostBed<WaitUntilNeighbourStateControllerCompleted> bed;
    auto& neighbour =
        bed.AddTarget("neighbour", "a", {QueueBed::EPathStatus::Blocked, QueueBed::EPathStatus::Blocked});
    bed.StartPlaying();
    EXPECT_EQ(bed.Index(), 0);
    neighbour.CompleteCurrentState();
    EXPECT_EQ(bed.Index(), 1);

    bed.Host->SetState(0);
    EXPECT_EQ(bed.Index(), 1) << "a neighbour that is complete already meets it at once";
}

// The rubble on "b" closes the only way from "a" to "c". Completing it ends the wait within the
// same call, with no frame played. The host and the pond block their own way points throughout, so
// the two ends of a path do not count as obstacles.
TEST(PathWaitTest, ClearingTheRubbleOnTheWayOpensThePathAndEndsTheWait)
{
    HostBed<WaitUntilPathExists> bed;
    auto& rubble = bed.AddRubble("rubble", "b");
    auto& pond = bed.AddTarget("pond", "c", {QueueBed::EPathStatus::Blocked});
    bed.Condition->Target = &pond.GetSceneObject();
    bed.StartPlaying();
    EXPECT_EQ(bed.Index(), 0);

    rubble.CompleteCurrentState();
    EXPECT_EQ(bed.Index(), 1) << ::testing::PrintToString(bed.Journal);
}

// A level with one piece left out. Build runs before the level is played and returns the message,
// since the expected text may need the path of an object it has just made.
struct AssertCase
{
    const char* Name;
    // Builds the level around the waiting state's object and answers the expected message.
    std::function<std::string(WaitBed&)> Build;
};

class ConditionAssertTest : public ::testing::TestWithParam<AssertCase>
{
};

// Exactly one assert may appear over the start and one further frame, and the host must stay at 0.
// The capture opens after Build, so only errors from playing the level are counted.
TEST_P(ConditionAssertTest, AMissingPieceIsReportedAndTheWaitGoesOn)
{
    WaitBed bed;
    const std::string expected = GetParam().Build(bed);
    Engine::ScopedLogCapture log;
    bed.StartPlaying();
    bed.Step();
    EXPECT_EQ(Asserts(log->Messages(Engine::ELogLevel::Error)), Lines{expected});
    // The wait pointer stays local to Build, so the host is found again by its name; each case has
    // to call it "host".
    EXPECT_EQ(bed.Level.FindChild("host")->GetComponent<ForwardStateController>()->GetCurrentStateIndex(), 0);
}

// Sets up a waiting host whose condition is returned for further settings. The reference stays
// valid because the state shares ownership of the condition. `wait` is an output, set before the
// return, from which a case can build the expected path.
template <class T>
T& WaitOn(WaitBed& bed, const std::string& point, WaitUntilState*& wait)
{
    wait = &bed.AddHost<WaitUntilState>("host", point);
    auto condition = std::make_shared<T>();
    wait->Condition = condition;
    return *condition;
}

INSTANTIATE_TEST_SUITE_P(
    Missing, ConditionAssertTest,
    ::testing::Values(AssertCase{"PathWithoutTarget",
                                 [](WaitBed& bed)
                                 {
                                     bed.AddRoad({"home", "a"});
                                     WaitUntilState* wait = nullptr;
                                     WaitOn<WaitUntilPathExists>(bed, "a", wait);
                                     return "Target is null, for " + PathOf(wait->GetSceneObject());
                                 }},
                      AssertCase{"PathWithoutWayPoints",
                                 [](WaitBed& bed)
                                 {
                                     WaitUntilState* wait = nullptr;
                                     // The target is set so that the missing target is not what
                                     // gets reported; with no road there is no way point for the
                                     // host, and that check is the one that fails.
                                     WaitOn<WaitUntilPathExists>(bed, "", wait).Target =
                                         &bed.Level.CreateChild("pond");
                                     return std::string("myWp != null");
                                 }},
                      AssertCase{"NeighbourOffTheGraph",
                                 [](WaitBed& bed)
                                 {
                                     bed.AddRoad({"home", "a"});
                                     WaitUntilState* wait = nullptr;
                                     WaitOn<WaitUntilNeighbourStateControllerCompleted>(bed, "", wait);
                                     wait->PathState = QueueBed::EPathStatus::Free;
                                     // This message names the object that carries the controller,
                                     // while the path and controller cases name the state's own
                                     // object below it.
                                     return "Waypoint is null for " + PathOf(*bed.Level.FindChild("host"));
                                 }},
                      AssertCase{"ControllerTargetWithoutController",
                                 [](WaitBed& bed)
                                 {
                                     WaitUntilState* wait = nullptr;
                                     // A bare child object: the target exists but carries no state
                                     // controller.
                                     WaitOn<WaitUntilStateControllerCompleted>(bed, "", wait).Target =
                                         &bed.Level.CreateChild("rock");
                                     return "Target state controller is null, for " +
                                            PathOf(wait->GetSceneObject());
                                 }},
                      AssertCase{"StateWithoutTarget",
                                 [](WaitBed& bed)
                                 {
                                     WaitUntilState* wait = nullptr;
                                     WaitOn<WaitUntilStateCompleted>(bed, "", wait);
                                     return std::string("Target state is null in WaitUntilStateCompleted!");
                                 }}),
    [](const ::testing::TestParamInfo<AssertCase>& paramInfo) { return std::string(paramInfo.param.Name); });

// Stock and Carried are the Food in the level's stock and in one worker's bag. The need is the
// same in each case: two objects asking for 4 each, 8 in all.
struct ResourceCase
{
    const char* Name;
    std::int32_t Stock;
    std::int32_t Carried;
    bool Met;
};

class ResourceWaitTest : public ::testing::TestWithParam<ResourceCase>
{
};

// The need must be strictly greater than what is held: 8 against 5 + 2 = 7 ends the wait, 8
// against 5 + 3 = 8 does not.
TEST_P(ResourceWaitTest, TheWaitIsMetWhenTheCurrentStatesNeedMoreThanTheStockAndTheBagsHold)
{
    HostBed<WaitUntilSomethingRequireResource> bed(1);
    bed.Condition->ResourceType = EResourceType::Food;
    bed.StockSettings.StartResources = {{GetParam().Stock, EResourceType::Food}};
    for (const char* name : {"hut", "barn"})
    {
        auto& needy = bed.AddTarget(name, "", {QueueBed::EPathStatus::Free});
        QueueBed::State(needy, 0).RequireResources = {{4, EResourceType::Food}};
    }
    bed.StartPlaying();
    bed.AddWorker(0.0f, 0.0f).GetBag()->Push(Services::Resource{GetParam().Carried, EResourceType::Food});
    // The wait is entered only now, with the needs, the stock and the filled bag in place, so its
    // first look decides the result.
    bed.Host->CompleteCurrentState();
    EXPECT_EQ(bed.Index(), GetParam().Met ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Needs, ResourceWaitTest,
                         ::testing::Values(ResourceCase{"EightOverSeven", 5, 2, true},
                                           ResourceCase{"EightOfEight", 5, 3, false}),
                         [](const ::testing::TestParamInfo<ResourceCase>& paramInfo)
                         { return std::string(paramInfo.param.Name); });

// A composite of three conditions the test meets by hand.
template <class T>
struct CompositeBed : HostBed<T>
{
    // Runs after HostBed has made the condition, so the members can be added to it directly.
    // `this->` is required because the base depends on T, and names from such a base are not found
    // without it.
    CompositeBed()
    {
        for (const char* name : {"c0", "c1", "c2"})
        {
            Members.push_back(std::make_shared<SignalCondition>(name, &this->Journal));
            this->Condition->Conditions.push_back(Members.back());
        }
    }
    // The same objects as in the composite's Conditions, kept under their concrete type so that
    // the test can call Signal on them.
    std::vector<std::shared_ptr<SignalCondition>> Members;
};

// Three signals from two members must not end the wait, so c0 counts once however often it
// reports. The saved form is the list of met indices, stored as text inside the state's own JSON,
// hence the escaped quotes.
TEST(CompositeWaitTest, AllOfThreeCountsEachMemberOnceAndSavesWhichWereMet)
{
    CompositeBed<WaitUntilCompositeAndCondition> bed;
    bed.StartPlaying();
    bed.Members[0]->Signal();
    bed.Members[0]->Signal();
    bed.Members[1]->Signal();
    EXPECT_EQ(bed.Index(), 0);
    EXPECT_EQ(bed.Wait->Serialize(), R"({"Condition":"{\"CompletedConditions\":[0,1]}"})");
    bed.Members[2]->Signal();
    EXPECT_EQ(bed.Index(), 1);
}

// Before the resume c1 was met, and the save says 0 and 2. The restored list has to replace the
// old one: merging them would give 0, 1 and 2 and end the wait at once. After the resume only c1
// is missing, and its signal moves the host to 1.
TEST(CompositeWaitTest, AllOfThreeRestoredWithTwoMetIsMetByTheThird)
{
    CompositeBed<WaitUntilCompositeAndCondition> bed;
    bed.StartPlaying();
    bed.Members[1]->Signal();
    nlohmann::json state = {{"Condition", R"({"CompletedConditions":[0,2]})"}};
    // Text nested in text: the condition's JSON is a string in the state's JSON, which is itself a
    // string in StatesData at the state's index.
    nlohmann::json text = {{"IsCompleted", false}, {"CurrentStateIndex", 0}, {"StatesData", {state.dump()}}};
    bed.Host->Deserialize(text.dump());
    EXPECT_EQ(bed.Condition->GetCompletedConditions(), (std::vector<std::int32_t>{0, 2}))
        << "the resume's entry starts from none met";
    EXPECT_EQ(bed.Index(), 0);

    bed.Members[1]->Signal();
    EXPECT_EQ(bed.Index(), 1);
}

// Both members are already fulfilled when the wait is entered, so they report while the composite
// is still starting them. It must count those reports too, or the host would stay at 1.
TEST(CompositeWaitTest, MembersMetAtTheirStartCount)
{
    HostBed<WaitUntilCompositeAndCondition> bed(1);
    auto& done = bed.AddTarget("done", "", {QueueBed::EPathStatus::Free, QueueBed::EPathStatus::Free});
    auto& pond = bed.AddTarget("pond", "c", {QueueBed::EPathStatus::Blocked});
    auto completed = std::make_shared<WaitUntilStateControllerCompleted>();
    completed->Target = &done.GetSceneObject();
    auto path = std::make_shared<WaitUntilPathExists>();
    path->Target = &pond.GetSceneObject();
    bed.Condition->Conditions = {completed, path};
    bed.StartPlaying();
    done.CompleteCurrentState();
    ASSERT_TRUE(done.IsCompleted());

    bed.Host->CompleteCurrentState();
    EXPECT_EQ(bed.Index(), 2) << "a complete target and an open path, both told at their start";
}

// c1 reports within its own start, which ends the state and stops the started members while the
// composite is still going through its list. It has to notice this and leave c2 alone; a c2
// started now would run on after its state has ended.
TEST(CompositeWaitTest, AnyOfThreeStartsNoFurtherMemberOnceAMemberMetAtItsStartEndedTheState)
{
    CompositeBed<WaitUntilCompositeOrCondition> bed;
    bed.Members[1]->MetAtStart = true;
    bed.StartPlaying();
    EXPECT_EQ(bed.Index(), 1);
    Lines members = bed.Journal;
    // The plain states write into the same journal, so only lines with " c", those of the members,
    // are kept for the comparison.
    std::erase_if(members, [](const std::string& line) { return line.find(" c") == std::string::npos; });
    EXPECT_EQ(members, (Lines{"start c0", "start c1", "stop c0", "stop c1"}));
}

}  // namespace
}  // namespace Quorvane::Testing
