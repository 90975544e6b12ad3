#pragma once

#include <cstdint>

namespace Quorvane::Services
{

// How a level's workers play, authored per level on its level scope and registered there as an
// instance.
struct LevelGameplaySettings
{
    // How workers carry resources between home and the objects. Stored as a 32-bit integer.
    enum class EReturnResourcesMode : std::int32_t
    {
        // A reservation is fetched from home before the work, and the reward brought home after.
        ReturnBeforeAndAfter = 0,
        // Nothing is carried home: a reward counts as delivered where it was earned.
        None = 1,
        // A reservation travels with the worker straight to the object; the reward goes home.
        ReturnOnlyAfter = 2,
    };
    EReturnResourcesMode ReturnResourcesMode = EReturnResourcesMode::ReturnBeforeAndAfter;
};

}  // namespace Quorvane::Services
