#pragma once

#include "game/data/DataObjects.h"

namespace Quorvane::Services
{

// The timed boosters of the running core level: a booster started by one of the level's objects
// runs for a number of seconds while the level is not paused. One instance per level scope; main
// thread only.
//
// Until the economy is built the game answers through a null implementation: no booster ever
// starts.
class ICoreTimeBoosterController
{
public:
    virtual ~ICoreTimeBoosterController() = default;

    // Starts the booster for `timeout` seconds (announcing the start and applying its effect);
    // while it runs, only sets the seconds it has left to `timeout`.
    virtual void Run(DataObjects::FromBalancy::BoosterType boosterType, float timeout) = 0;
};

}  // namespace Quorvane::Services
