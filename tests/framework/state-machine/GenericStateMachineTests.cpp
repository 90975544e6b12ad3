/*
 * Checks the order in which a state machine calls its states, using states that write their calls
 * to one log in the machine's owner. The owner is handed by reference to OnStart, OnUpdate and
 * OnFinish, so a single list shows how the calls of different states interleave. A table of cases
 * runs Initialize, some transitions and one Update, and a separate test starts a transition from
 * inside OnStart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/state-machine/GenericStateMachine.h"

namespace Quorvane::Core::StateMachine
{
namespace
{

enum class EGameState
{
    Loading,
    Gameplay,
    Victory,
    Failed,
};

// The owner of the machine, passed to every state call as in the game's state managers.
struct GameFlow
{
    std::vector<std::string> Calls;
    std::function<void(GameFlow&)> OnGameplayStart;
};

class RecordingState final : public IGenericState<GameFlow&>
{
public:
    explicit RecordingState(std::string name) : _name(std::move(name)) {}
    void OnStart(GameFlow& flow) override
    {
        flow.Calls.push_back("Start:" + _name);
        // The call is logged before the hook runs, so whatever the hook triggers lands after
        // "Start:Gameplay". An empty hook is skipped, which lets the table cases run without
        // nesting.
        if (_name == "Gameplay" && flow.OnGameplayStart)
        {
            flow.OnGameplayStart(flow);
        }
    }
    void OnUpdate(GameFlow& flow) override { flow.Calls.push_back("Update:" + _name); }
    void OnFinish(GameFlow& flow) override { flow.Calls.push_back("Finish:" + _name); }

private:
    std::string _name;
};

struct TransitionCase
{
    const char* Name;
    EGameState Initial;
    // Applied in order between Initialize and the single Update; when empty, Update directly
    // follows Initialize.
    std::vector<EGameState> Transitions;
    std::vector<std::string> Calls;
    EGameState Final;
};

// Victory has no state object: entering, updating and leaving it call nothing.
class GenericStateMachineTest : public testing::TestWithParam<TransitionCase>
{
protected:
    static GenericStateMachine<EGameState, GameFlow&>::StateMap States()
    {
        return {{EGameState::Loading, std::make_shared<RecordingState>("Loading")},
                {EGameState::Gameplay, std::make_shared<RecordingState>("Gameplay")},
                {EGameState::Failed, std::make_shared<RecordingState>("Failed")}};
    }
};

TEST_P(GenericStateMachineTest, InitializeTransitionsThenUpdateCallTheStatesInOrder)
{
    const TransitionCase& test = GetParam();
    GameFlow flow;
    GenericStateMachine<EGameState, GameFlow&> machine(States(), test.Initial, flow);

    machine.Initialize();
    for (EGameState state : test.Transitions)
    {
        machine.Transite(state);
    }
    machine.Update();

    EXPECT_EQ(flow.Calls, test.Calls);
    EXPECT_EQ(machine.GetState(), test.Final);
}

using S = EGameState;
// A transition to the current state is not ignored. In the first case Initialize logs the first
// start, the transition logs a finish and a second start, and Update adds the last entry. The case
// names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenericStateMachineTest,
    testing::Values(
        TransitionCase{"ToTheCurrentState",
                       S::Gameplay,
                       {S::Gameplay},
                       {"Start:Gameplay", "Finish:Gameplay", "Start:Gameplay", "Update:Gameplay"},
                       S::Gameplay},
        TransitionCase{
            "FromAStateWithoutEntry", S::Victory, {S::Failed}, {"Start:Failed", "Update:Failed"}, S::Failed},
        TransitionCase{"ToAStateWithoutEntry",
                       S::Loading,
                       {S::Victory},
                       {"Start:Loading", "Finish:Loading"},
                       S::Victory},
        TransitionCase{"InitializeOnAStateWithoutEntry", S::Victory, {}, {}, S::Victory}),
    [](const testing::TestParamInfo<TransitionCase>& paramInfo) { return paramInfo.param.Name; });

TEST(GenericStateMachineNestingTest, TransiteFromOnStartRunsAtOnceInsideTheOuterTransition)
{
    GameFlow flow;
    GenericStateMachine<EGameState, GameFlow&> machine(
        {{S::Loading, std::make_shared<RecordingState>("Loading")},
         {S::Gameplay, std::make_shared<RecordingState>("Gameplay")},
         {S::Failed, std::make_shared<RecordingState>("Failed")}},
        S::Loading, flow);
    std::vector<EGameState> seenInStart;
    flow.OnGameplayStart = [&](GameFlow&)
    {
        // Records that the machine already reports the new state while that state's OnStart is
        // running.
        seenInStart.push_back(machine.GetState());
        machine.Transite(S::Failed);
    };

    // Initialize is not called here, so "Finish:Loading" is logged with no start before it. The
    // nested transition finishes Gameplay and starts Failed before this call returns, and the
    // outer transition must not put Gameplay back afterwards.
    machine.Transite(S::Gameplay);

    EXPECT_EQ(flow.Calls, (std::vector<std::string>{"Finish:Loading", "Start:Gameplay", "Finish:Gameplay",
                                                    "Start:Failed"}));
    EXPECT_EQ(seenInStart, (std::vector<EGameState>{S::Gameplay}));
    EXPECT_EQ(machine.GetState(), S::Failed);
}

}  // namespace
}  // namespace Quorvane::Core::StateMachine
