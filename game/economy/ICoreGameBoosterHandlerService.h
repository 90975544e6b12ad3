#pragma once

#include "game/data/DataObjects.h"

namespace Quorvane::Services
{

// The level side of the boosters: applies a booster's effect inside the running core level (more
// stock, faster workers, a frozen clock) and reports the use. One instance per level scope; main
// thread only.
//
// Until the economy is built the game answers through a null implementation: applying an effect
// does nothing.
class ICoreGameBoosterHandlerService
{
public:
    virtual ~ICoreGameBoosterHandlerService() = default;

    // Applies the booster's effect in the level. Throws ArgumentException for a type that has no
    // level effect.
    virtual void ApplyBoosterEffect(DataObjects::FromBalancy::BoosterType boosterType) = 0;
};

}  // namespace Quorvane::Services
