/*
 * Answers the booster calls at once with finished tasks, so code that awaits them goes on without
 * a booster being selected, used or added.
 */
#include "game/economy/NullBoosterService.h"

namespace Quorvane::Services
{

void NullBoosterService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<NullBoosterService>().As<IBoosterService>();
}

Engine::Task<IBoosterService::BoosterFullInfo> NullBoosterService::GetBoosterInfo(BoosterType boosterType,
                                                                                  Engine::CancellationToken)
{
    // The requested type comes back with two zeros, and the last value is the largest 32-bit
    // integer, so a level number such as 500 still lies below it.
    return Engine::Task<BoosterFullInfo>::FromResult(BoosterFullInfo{boosterType, 0, 0, NeverUnlocked});
}

Engine::Task<void> NullBoosterService::UseSelected(BoosterType, Engine::CancellationToken)
{
    return Engine::CompletedTask();
}

Engine::Task<bool> NullBoosterService::IsAnyBoosterUnlocked(std::int32_t, Engine::CancellationToken)
{
    return Engine::Task<bool>::FromResult(false);
}

Engine::Task<void> NullBoosterService::AddBoosters(BoosterType, std::int32_t)
{
    return Engine::CompletedTask();
}

}  // namespace Quorvane::Services
