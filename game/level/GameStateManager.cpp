/*
 * Drives a level through its states: the state machine holds the current value and calls the state
 * objects, while this class announces each change on the level's bus and on its own stream.
 * Construction enters Loading without an announcement; later changes go through SetState, and Tick
 * passes each frame to the machine. State objects receive the manager by reference, so they can
 * request the next state themselves, even from inside their own start.
 */
#include "game/level/GameStateManager.h"

#include <utility>

#include "engine/di/MessageBrokerRegistration.h"
#include "game/level/ApplyBoostersState.h"
#include "game/level/FailedGameState.h"
#include "game/level/GameStateManagerSettings.h"
#include "game/level/GameplayGameState.h"
#include "game/level/LoadingGameState.h"
#include "game/level/RequestAdditionalTimeGameState.h"
#include "game/level/VictoryGameState.h"
#include "game/level/WaitingGameState.h"

namespace Quorvane::Services
{

GameStateManager::GameStateManager(std::shared_ptr<Engine::IPublisher<GameStateChangedEvent>> publisher,
                                   StateMap states)
    : _publisher(std::move(publisher))
    , _stateMachine(std::move(states), EGameState::Loading, *this)
{
    // Run from the body, when the publisher, the stream and the machine are all built, because
    // Loading's start may already call SetState on this manager.
    _stateMachine.Initialize();
}

// The parameters keep the order of Dependencies, while the map pairs each object with its state
// value, so the order of its entries carries no meaning. A new state needs an entry in both, as
// well as in Install and ToString.
GameStateManager::GameStateManager(std::shared_ptr<Engine::IPublisher<GameStateChangedEvent>> publisher,
                                   std::shared_ptr<LoadingGameState> loading,
                                   std::shared_ptr<ApplyBoostersState> applyBoosters,
                                   std::shared_ptr<WaitingGameState> waiting,
                                   std::shared_ptr<GameplayGameState> gameplay,
                                   std::shared_ptr<VictoryGameState> victory,
                                   std::shared_ptr<RequestAdditionalTimeGameState> requestAdditionalTime,
                                   std::shared_ptr<FailedGameState> failed)
    : GameStateManager(std::move(publisher),
                       StateMap{{EGameState::Loading, std::move(loading)},
                                {EGameState::Waiting, std::move(waiting)},
                                {EGameState::ApplyBoosters, std::move(applyBoosters)},
                                {EGameState::Gameplay, std::move(gameplay)},
                                {EGameState::Victory, std::move(victory)},
                                {EGameState::RequestAdditionalTime, std::move(requestAdditionalTime)},
                                {EGameState::Failed, std::move(failed)}})
{
}

void GameStateManager::Install(Engine::DI::ContainerBuilder& builder, const Engine::BusOptions& options,
                               const Settings& settings)
{
    Engine::DI::RegisterMessageBroker<GameStateChangedEvent>(builder, options);
    LoadingGameState::Install(builder);
    ApplyBoostersState::Install(builder);
    WaitingGameState::Install(builder);
    GameplayGameState::Install(builder);
    VictoryGameState::Install(builder, settings.VictoryGameStateSettings);
    FailedGameState::Install(builder);
    builder.Register<GameStateManager>().AsSelf();
    RequestAdditionalTimeGameState::Install(builder);
}

// The transition comes first, so listeners already read the new value from GetState. If Waiting's
// start sets Gameplay, listeners hear Gameplay and then Waiting, because the outer call announces
// its own argument; GetState returns Gameplay both times.
void GameStateManager::SetState(EGameState state)
{
    _stateMachine.Transite(state);
    _publisher->Publish(GameStateChangedEvent{state});
    _onGameStateChanged.OnNext(state);
}

void GameStateManager::Tick()
{
    _stateMachine.Update();
}

const char* ToString(GameStateManager::EGameState state)
{
    using EGameState = GameStateManager::EGameState;
    // There is no default label, so compilers that warn about unhandled enumerators can point out
    // a state added without a name.
    switch (state)
    {
        case EGameState::Loading:
            return "Loading";
        case EGameState::Waiting:
            return "Waiting";
        case EGameState::ApplyBoosters:
            return "ApplyBoosters";
        case EGameState::Gameplay:
            return "Gameplay";
        case EGameState::Victory:
            return "Victory";
        case EGameState::RequestAdditionalTime:
            return "RequestAdditionalTime";
        case EGameState::Failed:
            return "Failed";
    }
    // Reached only by a value outside the enumeration, such as 7 cast from a stored integer.
    return "Unknown";
}

}  // namespace Quorvane::Services
