#pragma once

#include <cstdint>
#include <vector>

#include "engine/streams/Observable.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/data/DataObjects.h"

namespace Quorvane::Services
{

// The player's boosters as the level and its windows use them: the selection for the next level
// (in memory for the run), spending a selected booster, what a booster slot shows, whether any
// booster is unlocked yet, and buying. One instance for the whole application; main thread only.
//
// Until the economy is built the game answers through a null implementation: nothing is ever
// selected or unlocked (GetSelectedBoosters empty, IsSelected and IsAnyBoosterUnlocked false,
// SetSelected and Unselect change nothing), every booster's information reads a count of 0, no
// finish time and an unlock level of 2147483647, spending and buying complete at once and change
// nothing, and neither stream ever emits.
class IBoosterService
{
public:
    using BoosterType = DataObjects::FromBalancy::BoosterType;

    // What a booster slot shows of one booster.
    struct BoosterFullInfo
    {
        DataObjects::FromBalancy::BoosterType BoosterType =
            DataObjects::FromBalancy::BoosterType::ResourceDelivery;
        // The inventory's count.
        std::int32_t Count = 0;
        // Trusted Unix seconds until which the booster is unlimited.
        std::int64_t FinishTime = 0;
        // The display number of the first level that allows the booster.
        std::int32_t UnlockLevel = 0;
    };

    virtual ~IBoosterService() = default;

    // The boosters selected for the next level, in the order they were selected.
    virtual std::vector<BoosterType> GetSelectedBoosters() const = 0;
    virtual Engine::Task<BoosterFullInfo> GetBoosterInfo(BoosterType boosterType,
                                                         Engine::CancellationToken token) = 0;
    virtual bool IsSelected(BoosterType boosterType) const = 0;
    // Adds the booster to the selection and signals OnSelectionChanged.
    virtual void SetSelected(BoosterType boosterType) = 0;
    // Removes the booster from the selection and signals OnSelectionChanged.
    virtual void Unselect(BoosterType boosterType) = 0;
    // Unselects the booster and takes one of it from the inventory.
    virtual Engine::Task<void> UseSelected(BoosterType boosterType, Engine::CancellationToken token) = 0;
    // Whether some booster unlocks at or below the level display number `levelNumber`.
    virtual Engine::Task<bool> IsAnyBoosterUnlocked(std::int32_t levelNumber,
                                                    Engine::CancellationToken token) = 0;
    // Credits `count` of the booster to the inventory.
    virtual Engine::Task<void> AddBoosters(BoosterType boosterType, std::int32_t count) = 0;

    // A booster's count or time changed.
    virtual const Engine::IObservable<BoosterType>& OnBoosterInfoChanged() const = 0;
    virtual const Engine::IObservable<Engine::Unit>& OnSelectionChanged() const = 0;
};

}  // namespace Quorvane::Services
