#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/common/LevelReferences.h"
#include "game/data/DataObjects.h"

namespace Quorvane::Services
{

// What winning a core level pays. One instance for the whole application; main thread only.
//
// Until the economy is built the game answers through a null implementation: every level pays an
// empty reward with multiplier 1.
class ILevelRewardService
{
public:
    // A level's reward: its items before multiplying, and the multiplier.
    class RewardWithMultiplier
    {
    public:
        std::vector<DataObjects::FromBalancy::ItemWithAmount> Reward;
        std::int32_t Multiplier = 1;

        // New items, one per item of Reward in order, each with its count times Multiplier;
        // Reward itself is left as it is.
        std::vector<DataObjects::FromBalancy::ItemWithAmount> WithMultiplier() const;
        // The number of items in Reward.
        std::size_t GetLength() const { return Reward.size(); }
    };

    virtual ~ILevelRewardService() = default;

    // The reward for completing `level`; empty for a level already passed.
    virtual Engine::Task<RewardWithMultiplier> GetRewards(Common::LevelReference level,
                                                          Engine::CancellationToken token) = 0;
};

}  // namespace Quorvane::Services
