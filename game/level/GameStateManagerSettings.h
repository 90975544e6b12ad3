#pragma once

#include "game/level/GameStateManager.h"
#include "game/level/VictoryGameState.h"

namespace Quorvane::Services
{

// What the level scope hands GameStateManager::Install; set in the scene editor.
struct GameStateManager::Settings
{
    VictoryGameState::Settings VictoryGameStateSettings;
};

}  // namespace Quorvane::Services
