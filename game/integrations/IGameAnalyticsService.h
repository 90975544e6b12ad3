#pragma once

#include <cstdint>
#include <vector>

#include "game/common/LevelReferences.h"
#include "game/data/DataObjects.h"

namespace Quorvane::Services
{

// The game's typed analytics calls of a level's life and of its windows: each call names one
// event, whose name and parameters the analytics own. Times are seconds. One instance for the
// whole application; main thread only.
//
// Until the analytics are built the game answers through a null implementation: every call is
// dropped.
class IGameAnalyticsService
{
public:
    using BoosterType = DataObjects::FromBalancy::BoosterType;

    virtual ~IGameAnalyticsService() = default;

    // A won level: its stars, the clock's total seconds before extra time, the play time, the
    // seconds left, the boosters used and whether extra time was bought.
    virtual void LevelComplete(const Common::LevelReference& level, std::int32_t stars,
                               float originalTimeInSeconds, float totalTimeInSeconds, float restTimeInSeconds,
                               const std::vector<BoosterType>& usedBoosters, bool isExtraTimeUsed) = 0;
    virtual void LevelLost(const Common::LevelReference& level, const std::vector<BoosterType>& usedBoosters,
                           bool isExtraTimeUsed) = 0;
    virtual void LostLife(const Common::LevelReference& level) = 0;
    // The player left a level from its pause window; the times as for LevelComplete.
    virtual void LevelQuit(const Common::LevelReference& level, float originalTimeInSeconds,
                           float totalTimeInSeconds, float restTimeInSeconds,
                           const std::vector<BoosterType>& usedBoosters, bool isExtraTimeUsed) = 0;
    // The clock ran out; `showCount` is how many times extra time was offered before in this run
    // of the level.
    virtual void RequestAdditionalTime(const Common::LevelReference& level, std::int32_t showCount,
                                       const std::vector<BoosterType>& usedBoosters) = 0;
    // Extra time was bought at the offer numbered `showCount`.
    virtual void AddAdditionalTime(const Common::LevelReference& level, std::int32_t showCount) = 0;
    // A level was to start without a life left.
    virtual void NoLifes(const Common::LevelReference& level) = 0;
    // `count` lives restored for `totalPrice` coins.
    virtual void LifeRestoreCoins(std::int32_t count, std::int32_t totalPrice) = 0;
    // Lives restored by watching an advert.
    virtual void LifeRestoreAds() = 0;
    // `itemCount` of a booster bought for `price` coins.
    virtual void BuyBooster(BoosterType boosterType, std::int32_t itemCount, std::int32_t price) = 0;
    // Reports the number of passed levels from the save, once it is loaded.
    virtual void UpdateLatestPassedLevel() = 0;
};

}  // namespace Quorvane::Services
