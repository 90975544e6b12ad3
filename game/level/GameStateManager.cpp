#include "game/level/GameStateManager.h"

#include <utility>

namespace Quorvane::Services
{

GameStateManager::GameStateManager(std::shared_ptr<Engine::IPublisher<GameStateChangedEvent>> publisher,
                                   StateMap states)
    : _publisher(std::move(publisher))
    , _stateMachine(std::move(states), EGameState::Loading, *this)
{
    _stateMachine.Initialize();
}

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

}  // namespace Quorvane::Services
