#pragma once

#include <cstdint>
#include <memory>

#include "engine/bus/BusOptions.h"
#include "engine/bus/MessageBroker.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/streams/Subject.h"
#include "framework/state-machine/GenericStateMachine.h"

namespace Quorvane::Services
{

class ApplyBoostersState;
class FailedGameState;
class GameplayGameState;
class LoadingGameState;
class RequestAdditionalTimeGameState;
class VictoryGameState;
class WaitingGameState;

// The state of the running core level, from loading to victory or failure: whether objects
// advance, the clock runs and taps count is read here. One instance per level scope, ticked every
// frame; main thread only.
//
// Each state value is carried out by its state object, started when the level enters that state
// and finished when it leaves it. A value without an object is entered and left without a call.
class GameStateManager final : public Engine::DI::ITickable
{
public:
    // Stored as a 32-bit integer.
    enum class EGameState : std::int32_t
    {
        Loading = 0,
        Waiting = 1,
        ApplyBoosters = 2,
        Gameplay = 3,
        Victory = 4,
        RequestAdditionalTime = 5,
        Failed = 6,
    };

    // Published on the level's bus after each SetState, with the state that was set.
    struct GameStateChangedEvent
    {
        EGameState State = EGameState::Loading;
    };

    using IGameState = Core::StateMachine::IGenericState<GameStateManager&>;
    using StateMap = Core::StateMachine::GenericStateMachine<EGameState, GameStateManager&>::StateMap;

    // Authored on the level scope (GameStateManagerSettings.h).
    struct Settings;

    using Dependencies = Engine::DI::Deps<Engine::IPublisher<GameStateChangedEvent>, LoadingGameState,
                                          ApplyBoostersState, WaitingGameState, GameplayGameState,
                                          VictoryGameState, RequestAdditionalTimeGameState, FailedGameState>;

    // Registers the level bus's broker of GameStateChangedEvent with `options`, then as singletons
    // of the level scope, each as itself and its interfaces: the Loading, ApplyBoosters, Waiting,
    // Gameplay, Victory (with the settings' VictoryGameStateSettings) and Failed states, the
    // manager, and the RequestAdditionalTime state.
    static void Install(Engine::DI::ContainerBuilder& builder, const Engine::BusOptions& options,
                        const Settings& settings);

    // Makes Loading current and starts its object at once, sending no message and no emission
    // for it. The manager shares the state objects with the scope that made them, which ends
    // them. `publisher` is the level bus's sender of GameStateChangedEvent.
    GameStateManager(std::shared_ptr<Engine::IPublisher<GameStateChangedEvent>> publisher, StateMap states);
    // The seven state objects of a level, as the container hands them.
    GameStateManager(std::shared_ptr<Engine::IPublisher<GameStateChangedEvent>> publisher,
                     std::shared_ptr<LoadingGameState> loading,
                     std::shared_ptr<ApplyBoostersState> applyBoosters,
                     std::shared_ptr<WaitingGameState> waiting, std::shared_ptr<GameplayGameState> gameplay,
                     std::shared_ptr<VictoryGameState> victory,
                     std::shared_ptr<RequestAdditionalTimeGameState> requestAdditionalTime,
                     std::shared_ptr<FailedGameState> failed);
    GameStateManager(const GameStateManager&) = delete;
    GameStateManager& operator=(const GameStateManager&) = delete;

    EGameState GetState() const { return _stateMachine.GetState(); }

    // Finishes the current state's object, makes `state` current and starts its object; then
    // publishes GameStateChangedEvent, then emits `state` on OnGameStateChanged. Setting the
    // current state again finishes and starts it again. A SetState made inside a start is
    // complete, message and emission included, before the outer one publishes, so listeners hear
    // the inner state first: they read GetState rather than keep the last message.
    void SetState(EGameState state);

    // One frame of the current state's object.
    void Tick() override;

    // The new state after each SetState (see SetState for the order).
    const Engine::IObservable<EGameState>& OnGameStateChanged() const { return _onGameStateChanged; }

private:
    std::shared_ptr<Engine::IPublisher<GameStateChangedEvent>> _publisher;
    Engine::Subject<EGameState> _onGameStateChanged;
    // Last: it hands the states this manager, whose other members must already stand.
    Core::StateMachine::GenericStateMachine<EGameState, GameStateManager&> _stateMachine;
};

// The state's name as the enumeration spells it ("Loading", "Waiting", ...).
const char* ToString(GameStateManager::EGameState state);

}  // namespace Quorvane::Services
