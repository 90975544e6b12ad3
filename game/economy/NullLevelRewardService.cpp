/*
 * Hands back a finished task holding a default reward; the level and the token are ignored, and
 * WithMultiplier on the result yields an empty list.
 */
#include "game/economy/NullLevelRewardService.h"

namespace Quorvane::Services
{

void NullLevelRewardService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<NullLevelRewardService>().As<ILevelRewardService>();
}

Engine::Task<ILevelRewardService::RewardWithMultiplier> NullLevelRewardService::GetRewards(
    Common::LevelReference, Engine::CancellationToken)
{
    return Engine::Task<RewardWithMultiplier>::FromResult(RewardWithMultiplier{});
}

}  // namespace Quorvane::Services
