/*
 * Drives a state manager through scripted transitions and checks the exact order of everything
 * they cause. Recording states, a bus subscriber and a stream listener all append to one log, so a
 * single vector comparison fixes how finish, start, publish and emit follow one another. Each case
 * is a script of states and frame ticks, with the log lines that script should add.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bus/MessageBroker.h"
#include "game/level/GameStateManager.h"

namespace Quorvane::Testing
{
namespace
{

using Services::GameStateManager;
using EGameState = GameStateManager::EGameState;

const char* NameOf(EGameState state)
{
    // The names are indexed by the enum's numeric value, so their order must match the enum. Only
    // real states may be passed: Tick is -1 and has no entry here.
    static constexpr const char* Names[] = {
        "Loading", "Waiting", "ApplyBoosters", "Gameplay", "Victory", "RequestAdditionalTime", "Failed"};
    return Names[static_cast<int>(state)];
}

// Writes every call it gets into one log shared with the bus and the stream listeners. The offer
// of extra time, already made once, fails the level from inside its start.
class RecordingState final : public GameStateManager::IGameState
{
public:
    RecordingState(EGameState state, std::vector<std::string>& log) : _state(state), _log(log) {}

    void OnStart(GameStateManager& manager) override
    {
        _log.push_back(std::string("start ") + NameOf(_state));
        // Re-enters the manager while the outer SetState is still running, before that one has
        // published. This produces the inside-out order expected by the nested case.
        if (_state == EGameState::RequestAdditionalTime)
        {
            manager.SetState(EGameState::Failed);
        }
    }
    void OnUpdate(GameStateManager&) override { _log.push_back(std::string("update ") + NameOf(_state)); }
    void OnFinish(GameStateManager&) override { _log.push_back(std::string("finish ") + NameOf(_state)); }

private:
    EGameState _state;
    std::vector<std::string>& _log;
};

// Transitions to make, in order; Tick stands for a frame.
constexpr auto Tick = static_cast<EGameState>(-1);

struct ManagerCase
{
    const char* Name;
    std::vector<EGameState> Script;
    // The log after the construction's "start Loading".
    std::vector<std::string> Log;
};

class GameStateManagerTest : public ::testing::TestWithParam<ManagerCase>
{
};

TEST_P(GameStateManagerTest, FinishesStartsPublishesThenEmits)
{
    // Declared before the states and the listeners, so it is destroyed after them; they all hold
    // references to it.
    std::vector<std::string> log;
    GameStateManager::StateMap states;
    // Relies on Failed being the last value and on the values having no gaps. A state added after
    // Failed would be missing from the map.
    for (int value = 0; value <= static_cast<int>(EGameState::Failed); ++value)
    {
        const auto state = static_cast<EGameState>(value);
        states.emplace(state, std::make_shared<RecordingState>(state, log));
    }
    auto bus = std::make_shared<Engine::MessageBroker<GameStateManager::GameStateChangedEvent>>();
    // The construction starts Loading and logs it. The listeners below subscribe only afterwards,
    // so the log holds no publish or emit line for that first state.
    GameStateManager manager(bus, std::move(states));
    // Listeners note what the manager answers when they hear a state.
    const Engine::DisposablePtr published = bus->Subscribe(
        [&](const GameStateManager::GameStateChangedEvent& message) {
            // The current state is read at delivery, not taken from the message, so the line shows
            // when the two differ: "publish RequestAdditionalTime at Failed".
            log.push_back(std::string("publish ") + NameOf(message.State) + " at " +
                          NameOf(manager.GetState()));
        });
    const Engine::DisposablePtr emitted = manager.OnGameStateChanged().Subscribe(
        [&](const EGameState& state) { log.push_back(std::string("emit ") + NameOf(state)); });

    for (EGameState step : GetParam().Script)
    {
        if (step == Tick)
        {
            manager.Tick();
        }
        else
        {
            manager.SetState(step);
        }
    }
    // Puts the construction's line in front, so a case lists only what its own script causes; the
    // empty script expects this line alone.
    std::vector<std::string> expected{"start Loading"};
    expected.insert(expected.end(), GetParam().Log.begin(), GetParam().Log.end());
    EXPECT_EQ(log, expected);
}

// In the nested case, starting RequestAdditionalTime calls SetState(Failed), and that inner call
// finishes, starts, publishes and emits before the outer one publishes. Setting Gameplay twice
// finishes and starts it again: an equal state is not skipped.
INSTANTIATE_TEST_SUITE_P(
    Transitions, GameStateManagerTest,
    ::testing::Values(
        ManagerCase{"TheFirstStateIsStartedSilently", {}, {}},
        ManagerCase{"ATransition",
                    {EGameState::ApplyBoosters},
                    {"finish Loading", "start ApplyBoosters", "publish ApplyBoosters at ApplyBoosters",
                     "emit ApplyBoosters"}},
        ManagerCase{"TheSameStateTwice",
                    {EGameState::Gameplay, EGameState::Gameplay},
                    {"finish Loading", "start Gameplay", "publish Gameplay at Gameplay", "emit Gameplay",
                     "finish Gameplay", "start Gameplay", "publish Gameplay at Gameplay", "emit Gameplay"}},
        // The inner transition is heard first; the outer one then reports a state already left.
        ManagerCase{"ATransitionFromAStartIsPublishedInsideOut",
                    {EGameState::Gameplay, EGameState::RequestAdditionalTime},
                    {"finish Loading", "start Gameplay", "publish Gameplay at Gameplay", "emit Gameplay",
                     "finish Gameplay", "start RequestAdditionalTime", "finish RequestAdditionalTime",
                     "start Failed", "publish Failed at Failed", "emit Failed",
                     "publish RequestAdditionalTime at Failed", "emit RequestAdditionalTime"}},
        ManagerCase{"ATickUpdatesTheCurrentState",
                    {Tick, EGameState::Waiting, Tick, Tick},
                    {"update Loading", "finish Loading", "start Waiting", "publish Waiting at Waiting",
                     "emit Waiting", "update Waiting", "update Waiting"}}),
    [](const ::testing::TestParamInfo<ManagerCase>& paramInfo) { return std::string(paramInfo.param.Name); });

}  // namespace
}  // namespace Quorvane::Testing
