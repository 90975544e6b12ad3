/*
 * Lets game code report level, life and booster events with no analytics behind them: the
 * overrides have empty bodies, so arguments are neither read nor kept, and the calls may come in
 * any order.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "game/integrations/IGameAnalyticsService.h"

namespace Quorvane::Services
{

// The analytics calls until the analytics are built: each is dropped (see IGameAnalyticsService).
class NullGameAnalyticsService final : public IGameAnalyticsService
{
public:
    // A singleton of the root scope, as IGameAnalyticsService.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // The parameters stay unnamed because nothing reads them; the three floats are the original,
    // total and rest times, in that order.
    void LevelComplete(const Common::LevelReference&, std::int32_t, float, float, float,
                       const std::vector<BoosterType>&, bool) override
    {
    }
    void LevelLost(const Common::LevelReference&, const std::vector<BoosterType>&, bool) override {}
    void LostLife(const Common::LevelReference&) override {}
    void LevelQuit(const Common::LevelReference&, float, float, float, const std::vector<BoosterType>&,
                   bool) override
    {
    }
    void RequestAdditionalTime(const Common::LevelReference&, std::int32_t,
                               const std::vector<BoosterType>&) override
    {
    }
    void AddAdditionalTime(const Common::LevelReference&, std::int32_t) override {}
    void NoLifes(const Common::LevelReference&) override {}
    void LifeRestoreCoins(std::int32_t, std::int32_t) override {}
    void LifeRestoreAds() override {}
    void BuyBooster(BoosterType, std::int32_t, std::int32_t) override {}
    // Does not touch the save, so here a call before the save is loaded has no effect either; the
    // interface still asks for it to be loaded.
    void UpdateLatestPassedLevel() override {}
};

}  // namespace Quorvane::Services
