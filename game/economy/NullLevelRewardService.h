#pragma once

#include "engine/di/ContainerBuilder.h"
#include "game/economy/ILevelRewardService.h"

namespace Quorvane::Services
{

// The level rewards until the economy is built, with the neutral answer ILevelRewardService
// gives.
class NullLevelRewardService final : public ILevelRewardService
{
public:
    // A singleton of the root scope, as ILevelRewardService.
    static void Install(Engine::DI::ContainerBuilder& builder);

    Engine::Task<RewardWithMultiplier> GetRewards(Common::LevelReference level,
                                                  Engine::CancellationToken token) override;
};

}  // namespace Quorvane::Services
