/*
 * Drives a GoTo state inside a working state controller and checks on which sibling state a visit
 * ends, for conditions that count, compare variables, ask another controller or throw. GotoField
 * builds the field object and its states in its constructor; a test then calls Start, puts a
 * condition in with Use, and enters state 1, mostly through Visit, which reports where the field
 * stands afterwards. The branch is taken inside the entering call, so the tests step no frames.
 * The journal shared by the recording states shows the order of entries and exits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "game/entities/ActionSceneScope.h"
#include "game/entities/CounterCondition.h"
#include "game/entities/GotoState.h"
#include "game/entities/StateBuilder.h"
#include "game/entities/StaticCondition.h"
#include "game/entities/TestTargetStateCondition.h"
#include "game/entities/TestVariableCondition.h"
#include "tests/game/entities/StateControllerBed.h"

namespace Quorvane::Testing
{
namespace
{

using namespace Entities::StateController::States;
using Entities::StateController::ActionSceneScope;
using Entities::StateController::EStateScope;
using Entities::StateController::ForwardStateController;
using Lines = std::vector<std::string>;

// A condition whose check fails.
class FailingCondition final : public ConditionBase
{
public:
    // Gives neither a true nor a false answer, so the GoTo state has no branch to take; the
    // exception's text is expected again in the logged error.
    bool Check(IState&, Engine::DI::IObjectResolver&) override
    {
        throw Engine::ArgumentException("the level's data is wrong");
    }
};

// A field whose states are "plow" (0), the GoTo state "goto" (1), "again" (2, its false state)
// and "done" (3, its true state), in a level scope that holds the level's variables. SetState(1)
// is one visit of the GoTo state.
struct GotoField
{
    GotoField()
    {
        // The order of the names fixes the state indices that the tests use as plain numbers: 1
        // must be "goto" and 2 its false state.
        for (const char* name : {"plow", "goto", "again", "done"})
        {
            Engine::SceneObject& object = Field.GetSceneObject().CreateChild(name);
            if (std::string(name) == "goto")
            {
                Goto = &object.AddComponent<GotoState>();
                Goto->PathState = EStatePathStatus::Free;
            }
            else
            {
                object.AddComponent<RecordingState>().Journal = &Bed.Journal;
            }
        }
        // The targets are looked up after the loop because "again" and "done" are created after
        // "goto".
        Goto->FalseState = Goto->GetSceneObject().GetParent()->FindChild("again");
        Goto->TrueState = Goto->GetSceneObject().GetParent()->FindChild("done");
    }

    // Starting already enters the first state, so FirstStateIndex and additional states have to be
    // in place before this call. The installer adds the level's variable store that the counter
    // test resolves.
    void Start()
    {
        Bed.Start([](Engine::DI::ContainerBuilder& builder) { ActionSceneScope::Install(builder); });
    }
    // Replaces the GoTo state's condition with a new T and returns it for setting up. The local
    // pointer ends here, so the reference must not be used after the next Use has replaced the
    // condition.
    template <class T>
    T& Use()
    {
        auto condition = std::make_shared<T>();
        Goto->Condition = condition;
        return *condition;
    }
    // Visits the GoTo state `times` times; the name of the state each visit ended on.
    Lines Visit(int times = 1)
    {
        Lines reached;
        for (int i = 0; i < times; ++i)
        {
            Field.SetState(1);
            reached.push_back(Field.GetCurrentState().GetSceneObject().GetName());
        }
        return reached;
    }

    // Must stay declared before Field, whose initializer calls AddObject on it; members are
    // constructed in the order of their declaration.
    StateControllerBed Bed;
    ForwardStateController& Field = Bed.AddObject("field", 0);
    GotoState* Goto = nullptr;
};

struct GotoTest : ::testing::Test, GotoField
{
};

// With a CounterValue of n, visits 1 to n go to "again" and later ones to "done": for 3, the
// fourth visit is the first to reach "done". Counting goes on past the limit, so five visits leave
// "5" in the store.
TEST_F(GotoTest, ACounterSendsTheFirstCounterValueVisitsToTheFalseStateAndLaterOnesToTheTrueState)
{
    struct Case
    {
        const char* Name;
        EStateScope Scope;
        int CounterValue;
        Lines Reached;
    };
    const Case cases[]{
        {"the defaults", EStateScope::StateController, 1, {"again", "done", "done"}},
        {"three visits false", EStateScope::StateController, 3, {"again", "again", "again", "done", "done"}},
        {"in the GoTo state's own store", EStateScope::State, 1, {"again", "done"}},
        {"in the level's store", EStateScope::Scene, 2, {"again", "again", "done"}},
    };
    Start();
    const auto scene = Bed.Scope->Resolve<ActionSceneScope>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Resetting the three stores keeps a count of the previous case out of the next one, and
        // lets a write to the wrong store show up below as something other than "0".
        for (Entities::StateController::IVariableScope* store :
             std::initializer_list<Entities::StateController::IVariableScope*>{
                 &Field.GetVariableScope(), &Goto->GetScope(), scene.get()})
        {
            store->SetString("counter", "0");
        }
        CounterCondition& counter = Use<CounterCondition>();
        if (c.Name == std::string("the defaults"))
        {
            EXPECT_EQ(counter.stateScope, EStateScope::StateController);
            EXPECT_EQ(counter.CounterValue, 1);
            // Text that is not a number counts as zero: the first visit still goes to "again", and
            // three visits end with "3".
            Field.GetVariableScope().SetString("counter", "not counted yet");
        }
        counter.stateScope = c.Scope;
        counter.CounterValue = c.CounterValue;
        EXPECT_EQ(Visit(static_cast<int>(c.Reached.size())), c.Reached);
        const std::string visits = std::to_string(c.Reached.size());
        // The selected scope's store holds the number of visits, while the other two keep their
        // "0".
        EXPECT_EQ(Field.GetVariableScope().GetString("counter", ""),
                  c.Scope == EStateScope::StateController ? visits : "0");
        EXPECT_EQ(Goto->GetScope().GetString("counter", ""), c.Scope == EStateScope::State ? visits : "0");
        EXPECT_EQ(scene->GetString("counter", ""), c.Scope == EStateScope::Scene ? visits : "0");
    }
}

// Two fields live one after the other, hence no fixture: the first is destroyed at the end of its
// block, and its key and saved text are what reaches the second.
TEST(GotoSaveTest, ACounterInTheGotoStatesOwnStoreSurvivesAResumeInTheStatesSavedText)
{
    std::string key;
    std::string saved;
    // The condition and its limit are set up anew on the second field too; the saved text has to
    // bring back the count.
    const auto counting = [](GotoField& test)
    {
        CounterCondition& counter = test.Use<CounterCondition>();
        counter.stateScope = EStateScope::State;
        counter.CounterValue = 2;
        test.Start();
    };
    {
        GotoField test;
        counting(test);
        EXPECT_EQ(test.Visit(2), (Lines{"again", "again"}));
        int changes = 0;
        // A write to the GoTo state's own store is announced through the controller's OnChanged,
        // once for the one SetInt.
        const auto watching = test.Field.OnChanged().Subscribe([&](const Engine::Unit&) { ++changes; });
        test.Goto->GetScope().SetInt("seen", 1);
        EXPECT_EQ(changes, 1);
        const nlohmann::json text = nlohmann::json::parse(test.Goto->Serialize());
        // The store keeps numbers as text, so both the count and the integer set above come out as
        // strings.
        EXPECT_EQ(text["_scope"], (nlohmann::json{{"counter", "2"}, {"seen", "1"}}));
        key = test.Field.Key();
        saved = test.Field.Serialize();
        // StatesData is ordered by state index, and an entry is the state's own serialized text
        // embedded as a string.
        EXPECT_EQ(nlohmann::json::parse(saved)["StatesData"][1], test.Goto->Serialize());
    }
    GotoField test;
    counting(test);
    test.Bed.Resume({{key, saved}});
    EXPECT_EQ(test.Goto->GetScope().GetString("counter", ""), "2");
    EXPECT_EQ(test.Field.GetCurrentState().GetSceneObject().GetName(), "again");
    // The restored count is 2, so this is the third visit and passes the limit of 2; a count that
    // began again at zero would give "again".
    EXPECT_EQ(test.Visit(), (Lines{"done"}));
}

TEST_F(GotoTest, TestVariableComparesTheStoredTextExactlyAndReadsAnAbsentVariableAsEmpty)
{
    struct Case
    {
        const char* Name;
        const char* Stored;
        const char* Value;
        const char* Reached;
    };
    const Case cases[]{
        {"absent against empty", nullptr, "", "done"},
        {"absent against a text", nullptr, "open", "again"},
        {"the same text", "open", "open", "done"},
        {"another case", "Open", "open", "again"},
    };
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Loading a text without variables leaves the cases with a null Stored with no "gate" at
        // all, which differs from a "gate" holding an empty text.
        Field.GetVariableScope().ReadText(R"({"_scope":{}})");
        if (c.Stored != nullptr)
        {
            Field.GetVariableScope().SetString("gate", c.Stored);
        }
        TestVariableCondition& test = Use<TestVariableCondition>();
        test.VariableName = "gate";
        test.Value = c.Value;
        EXPECT_EQ(Visit(), (Lines{c.Reached}));
    }
}

TEST_F(GotoTest, TestTargetStateAsksWhereTheOtherObjectStands)
{
    ForwardStateController& gate = Bed.AddObject("gate", 3);
    Start();
    TestTargetStateCondition& test = Use<TestTargetStateCondition>();
    test.TargetController = &gate;
    test.StateIndex = 1;
    EXPECT_EQ(Visit(), (Lines{"again"}));
    // The condition looks at the gate anew on a visit: it stood on 0 before, which is not
    // StateIndex 1, and moving it is enough to turn the next visit to "done".
    gate.SetState(1);
    EXPECT_EQ(Visit(), (Lines{"done"}));
    EXPECT_EQ(StateBuilder::GetStateType(Goto), StateBuilder::EStateType::GoTo);
}

TEST_F(GotoTest, TheBranchIsTakenWithinTheEnteringCallAlsoWhenTheGotoStateIsTheFirstState)
{
    Use<StaticCondition>().Value = false;
    Field.FirstStateIndex = 1;
    Start();
    EXPECT_EQ(Field.GetCurrentStateIndex(), 2);
    EXPECT_EQ(StateControllerBed::ActiveStates(Field), "2");
    // The entry into "again" comes before the recording states are initialized, so a state's entry
    // cannot count on its initialize having run. The GoTo state itself writes nothing to the
    // journal.
    EXPECT_EQ(Bed.Journal, (Lines{"enter again", "initialize plow", "initialize again", "initialize done"}));

    Bed.Journal.clear();
    Field.SetState(0);
    Lines seenAtEntry;
    // Captures the index while the entry is being signalled. It is still 1, so listeners see the
    // GoTo state as current before the field moves on to 2.
    const auto watching = Goto->StateEnter().Subscribe(
        [&](const Engine::Unit&) { seenAtEntry.push_back(std::to_string(Field.GetCurrentStateIndex())); });
    Field.CompleteCurrentState();
    EXPECT_EQ(seenAtEntry, (Lines{"1"}));
    EXPECT_EQ(Bed.Journal, (Lines{"exit again", "enter plow", "exit plow", "enter again"}));
    EXPECT_EQ(Field.GetCurrentStateIndex(), 2);
    EXPECT_FALSE(Goto->IsEntered());
}

TEST_F(GotoTest, WhereNoBranchCanBeTakenTheGotoStateLogsItsScenePathAndStaysCurrent)
{
    Start();
    Engine::ScopedLogCapture log;
    Use<FailingCondition>();
    EXPECT_EQ(Visit(), (Lines{"goto"}));
    // This condition answers without an error, so the next two failures come from the target and
    // not from the check.
    Use<StaticCondition>().Value = false;
    Goto->FalseState = nullptr;
    EXPECT_EQ(Visit(), (Lines{"goto"}));
    // The field's own object exists but is none of the field's states, so it is treated like a
    // null target and gives the same message.
    Goto->FalseState = &Field.GetSceneObject();
    EXPECT_EQ(Visit(), (Lines{"goto"}));
    EXPECT_TRUE(Goto->IsEntered());
    EXPECT_EQ(
        log->Messages(Engine::ELogLevel::Error),
        (Lines{"Enter of the GoTo state at /Level/field/goto failed: the level's data is wrong",
               "Enter of the GoTo state at /Level/field/goto failed: There is no state to go to when the "
               "condition is false",
               "Enter of the GoTo state at /Level/field/goto failed: There is no state to go to when the "
               "condition is false"}));
}

// Without a limit the GoTo states would enter each other until the stack runs out.
TEST_F(GotoTest, GotoStatesThatChooseThemselvesOrEachOtherStopAfterThirtyTwoNestedEntries)
{
    Engine::SceneObject& other = Field.GetSceneObject().CreateChild("other");
    GotoState& second = other.AddComponent<GotoState>();
    second.PathState = EStatePathStatus::Free;
    // A StaticCondition left as created answers true, so this state goes straight to its
    // TrueState, back to "goto".
    second.Condition = std::make_shared<StaticCondition>();
    second.TrueState = &Goto->GetSceneObject();
    Start();
    int entries = 0;
    const auto counting = Goto->StateEnter().Subscribe([&](const Engine::Unit&) { ++entries; });
    struct Case
    {
        const char* Name;
        Engine::SceneObject* Target;
        const char* StaysAt;
        int Entries;
    };
    // Both cases stop at the 34th entry. For "itself" they are all entries of "goto"; for "each
    // other" they alternate, so "goto" gets the 17 odd ones and "other" the 17 even ones,
    // including the last, where the field stays.
    const Case cases[]{
        {"itself", &Goto->GetSceneObject(), "/Level/field/goto", 34},
        {"each other", &other, "/Level/field/other", 17},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Engine::ScopedLogCapture log;
        // The second case reaches the same total although the first ran into the limit, so the
        // nesting count must be back at its start once SetState returns.
        entries = 0;
        Use<StaticCondition>();
        Goto->TrueState = c.Target;
        Field.SetState(1);
        EXPECT_EQ(entries, c.Entries);
        EXPECT_EQ(Field.GetCurrentState().GetSceneObject().GetScenePath(), c.StaysAt);
        EXPECT_TRUE(Field.GetCurrentState().IsEntered());
        EXPECT_EQ(log->Messages(Engine::ELogLevel::Error),
                  (Lines{std::string("The GoTo state at ") + c.StaysAt +
                         " stays: more than 32 GoTo entries of its controller are nested"}));
    }
}

}  // namespace
}  // namespace Quorvane::Testing
