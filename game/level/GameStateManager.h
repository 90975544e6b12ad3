#pragma once

#include <cstdint>
#include <memory>

#include "engine/bus/MessageBroker.h"
#include "engine/di/EntryPoints.h"
#include "engine/streams/Subject.h"
#include "framework/state-machine/GenericStateMachine.h"

namespace Quorvane::Services
{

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

    // Makes Loading current and starts its object at once, sending no message and no emission
    // for it. The manager shares the state objects with the scope that made them, which ends
    // them. `publisher` is the level bus's sender of GameStateChangedEvent.
    GameStateManager(std::shared_ptr<Engine::IPublisher<GameStateChangedEvent>> publisher, StateMap states);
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

}  // namespace Quorvane::Services
