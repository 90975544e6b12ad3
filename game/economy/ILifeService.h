#pragma once

#include <cstdint>

#include "engine/streams/ReactiveProperty.h"
#include "engine/tasks/Task.h"

namespace Quorvane::Services
{

// The player's lives as the level and its windows use them: the count and the time to the next
// life, taking and giving lives, and the life reserved while a core level is played (a player who
// kills the application during a level loses it at the next start). One instance for the whole
// application; main thread only.
//
// Until the economy is built the game answers through a null implementation: the lives of a new
// player, full and never changing (LifeCount 5, TimeToRestore 0, IsFull true, LifesToRestore 0);
// taking, giving, reserving and returning a life complete at once and change nothing, so
// IsLifeReserved answers false.
class ILifeService
{
public:
    virtual ~ILifeService() = default;

    // The life count; every set notifies, also with an unchanged value.
    virtual const Engine::IReadOnlyReactiveProperty<std::int32_t>& LifeCount() const = 0;
    // Whole seconds until the next life; 0 when none is due.
    virtual const Engine::IReadOnlyReactiveProperty<std::int64_t>& TimeToRestore() const = 0;
    // True when the lives are at their maximum, and also while no life settings are loaded.
    virtual bool IsFull() const = 0;
    // The maximum minus the current count.
    virtual std::int32_t LifesToRestore() const = 0;
    // One life less, never below 0; leaving a full count starts the restore timer.
    virtual Engine::Task<void> DecreaseLife() = 0;
    // Adds up to `count` lives without passing the maximum and restarts the restore timer;
    // nothing when full.
    virtual Engine::Task<void> RestoreLife(std::int32_t count) = 0;
    // Whether the save marks a life as reserved for the level being played.
    virtual Engine::Task<bool> IsLifeReserved() = 0;
    // Marks a life as reserved in the save, once the service is initialised.
    virtual Engine::Task<void> ReserveLifeForGameplayState() = 0;
    // Clears that mark.
    virtual Engine::Task<void> ReturnLifeFromGameplayState() = 0;
};

}  // namespace Quorvane::Services
