/*
 * Pins the exact text a ForwardStateController saves itself as, and what reading such a text back
 * does. One bed is played into its second state to obtain the text and the key, then fresh beds
 * resume from that pair, so nothing else carries over. SavedWell is the shared expectation: three
 * states, the second one current, and a counter of 2. The other tests cover repeated saves, and
 * indices or states that must be refused without moving the controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/VariableScope.h"
#include "tests/game/entities/StateControllerBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;
using Lines = std::vector<std::string>;

// Writes the controller's counter as it is entered, as a condition started by the entry reads it.
class CounterReadingState final : public RecordingState
{
public:
    // The base call comes first so that "enter s1" precedes the counter line in the journal. The
    // fallback of -1 shows a counter that was never set, which a stored 0 could not be confused
    // with.
    void Enter() override
    {
        RecordingState::Enter();
        Journal->push_back("counter " +
                           std::to_string(GetStateController()->GetVariableScope().GetInt("counter", -1)));
    }
};

// A well with three states, the middle one reading the counter as it is entered.
ForwardStateController& AddWell(StateControllerBed& bed)
{
    // A count of 0 yields a controller without children, since the bed would otherwise give each
    // child a plain RecordingState. The loop then adds them under the names the expected journal
    // lines use.
    ForwardStateController& well = bed.AddObject("well", 0);
    for (const char* name : {"s0", "s1", "s2"})
    {
        Engine::SceneObject& state = well.GetSceneObject().CreateChild(name);
        (std::string(name) == "s1" ? state.AddComponent<CounterReadingState>()
                                   : state.AddComponent<RecordingState>())
            .Journal = &bed.Journal;
    }
    return well;
}

// The variables are a JSON text inside the JSON text, hence the escaped quotes, and the counter is
// kept as a string. HasObservers is true even for a started well to which the test itself has not
// subscribed.
constexpr const char* SavedWell =
    R"({"IsCompleted":false,"CurrentStateIndex":1,"StatesData":["","",""],)"
    R"("VariableScope":"{\"_scope\":{\"counter\":\"2\"},\"OnChanged\":{\"HasObservers\":true}}"})";

TEST(StateControllerSaveTest, TheSavedTextKeepsTheVariablesWhichAResumeRestoresBeforeTheSavedStateIsEntered)
{
    std::string key;
    {
        StateControllerBed bed;
        ForwardStateController& well = AddWell(bed);
        bed.Start();
        int changes = 0;
        const auto watching = well.OnChanged().Subscribe([&](const Engine::Unit&) { ++changes; });
        well.CompleteCurrentState();
        well.GetVariableScope().SetInt("counter", 2);
        // Completing the state and setting the variable raise exactly two notices between them.
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(well.Serialize(), SavedWell);
        key = well.Key();
        // The fresh beds below build the same hierarchy, so this key has to find their well too.
        EXPECT_EQ(key, "/Level(0)//well(1)");
    }
    struct Case
    {
        const char* Name;
        std::string Text;
        Lines Expected;
    };
    // Each resumed level has already entered s0, so s0 is exited first. A counter restored only
    // after the entry would give -1 in the first case as well.
    const Case cases[]{
        {"the current text", SavedWell, {"exit s0", "enter s1", "counter 2"}},
        {"an older text without variables",
         R"({"IsCompleted":false,"CurrentStateIndex":1,"StatesData":["","",""]})",
         {"exit s0", "enter s1", "counter -1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        StateControllerBed bed;
        ForwardStateController& well = AddWell(bed);
        bed.Start();
        bed.Journal.clear();
        bed.Resume({{key, c.Text}});
        EXPECT_EQ(bed.Journal, c.Expected);
        EXPECT_EQ(well.GetCurrentStateIndex(), 1);
    }
}

TEST(StateControllerSaveTest, ATextAskedForAgainIsTheControllersAsItIsThen)
{
    StateControllerBed bed;
    ForwardStateController& well = AddWell(bed);
    bed.Start();
    const std::string atStart = well.Serialize();
    EXPECT_EQ(atStart, R"({"IsCompleted":false,"CurrentStateIndex":0,"StatesData":["","",""],)"
                       R"("VariableScope":"{\"_scope\":{},\"OnChanged\":{\"HasObservers\":true}}"})");
    EXPECT_EQ(well.Serialize(), atStart);

    well.GetVariableScope().SetInt("counter", 2);
    const std::string counted = well.Serialize();
    EXPECT_NE(counted, atStart);
    well.CompleteCurrentState();
    EXPECT_EQ(well.Serialize(), SavedWell);
    // Only the index goes back; the variables stay, so the text equals the one taken at index 0
    // with the counter at 2.
    well.SetState(0);
    EXPECT_EQ(well.Serialize(), counted);

    // The variables' text says whether anything follows them; a follower that comes and goes
    // between two saves shows in the second.
    Entities::StateController::VariableScope detached;
    detached.SetInt("counter", 2);
    const std::string alone = detached.ToText();
    EXPECT_EQ(alone, R"({"_scope":{"counter":"2"},"OnChanged":{"HasObservers":false}})");
    const auto watching = detached.OnChanged().Subscribe([](const Engine::Unit&) {});
    EXPECT_EQ(detached.ToText(), R"({"_scope":{"counter":"2"},"OnChanged":{"HasObservers":true}})");
    watching->Dispose();
    EXPECT_EQ(detached.ToText(), alone);
    // The text read has no OnChanged part: the flag written afterwards comes from the present
    // followers, of which there are none.
    detached.ReadText(R"({"_scope":{"counter":"3"}})");
    EXPECT_EQ(detached.ToText(), R"({"_scope":{"counter":"3"},"OnChanged":{"HasObservers":false}})");
}

TEST(StateControllerSaveTest, AnIndexOutsideTheStateListIsRefusedWithAnErrorAndTheCurrentStateStays)
{
    struct Case
    {
        const char* Name;
        void (*Ask)(ForwardStateController& crate, ForwardStateController& other);
        const char* Error;
    };
    // Three states allow 0 to 2, so -1 and 3 are the nearest misses. -2147483649 is one below the
    // smallest 32-bit int, so the error can only show it if the index is not narrowed first.
    const Case cases[]{
        {"a negative index", [](auto& crate, auto&) { crate.SetState(-1); },
         "/Level/crate cannot load state -1: it has 3 states"},
        {"the count", [](auto& crate, auto&) { crate.SetState(3); },
         "/Level/crate cannot load state 3: it has 3 states"},
        {"another object's state",
         [](auto& crate, auto& other) { crate.SetState(*other.GetStates().front()); },
         "/Level/crate cannot load the state at /Level/other/s0: it is not one of its states"},
        {"a damaged save past the list",
         [](auto& crate, auto&)
         { crate.Deserialize(R"({"IsCompleted":false,"CurrentStateIndex":7,"StatesData":[]})"); },
         "/Level/crate cannot load state 7: it has 3 states"},
        {"a damaged save below the list",
         [](auto& crate, auto&)
         { crate.Deserialize(R"({"IsCompleted":false,"CurrentStateIndex":-2147483649,"StatesData":[]})"); },
         "/Level/crate cannot load state -2147483649: it has 3 states"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Capturing begins before the bed exists, so the single error counted below also means
        // that Start and the completion logged none.
        Engine::ScopedLogCapture log;
        StateControllerBed bed;
        ForwardStateController& crate = bed.AddObject("crate", 3);
        ForwardStateController& other = bed.AddObject("other", 1);
        bed.Start();
        // Moving to index 1 first tells a controller that stays put from one that falls back to 0.
        crate.CompleteCurrentState();
        int changes = 0;
        const auto watching = crate.StateChanged().Subscribe([&](const Engine::Unit&) { ++changes; });
        c.Ask(crate, other);
        EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 1)
            << ::testing::PrintToString(log->Messages(Engine::ELogLevel::Error));
        EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, c.Error));
        EXPECT_EQ(crate.GetCurrentStateIndex(), 1);
        EXPECT_EQ(bed.ActiveStates(crate), "1");
        EXPECT_EQ(changes, 0);
    }
}

}  // namespace
}  // namespace Quorvane::Testing
