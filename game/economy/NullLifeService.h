/*
 * Gives a set of life answers that agree with each other: the count equals the maximum, so nothing
 * is left to restore and no timer is due. The methods that would change lives return finished
 * tasks without touching the two properties.
 */
#pragma once

#include <cstdint>

#include "engine/di/ContainerBuilder.h"
#include "engine/streams/ReactiveProperty.h"
#include "engine/tasks/Task.h"
#include "game/economy/ILifeService.h"

namespace Quorvane::Services
{

// The lives until the economy is built, with the neutral answers ILifeService lists.
class NullLifeService final : public ILifeService
{
public:
    static constexpr std::int32_t FullLifeCount = 5;

    // A singleton of the root scope, as ILifeService.
    static void Install(Engine::DI::ContainerBuilder& builder);

    const Engine::IReadOnlyReactiveProperty<std::int32_t>& LifeCount() const override { return _lifeCount; }
    const Engine::IReadOnlyReactiveProperty<std::int64_t>& TimeToRestore() const override
    {
        return _timeToRestore;
    }
    bool IsFull() const override { return true; }
    std::int32_t LifesToRestore() const override { return 0; }
    // The count stays at 5 here, which is what lets IsFull and LifesToRestore be constants; if
    // this ever lowers it, both must be computed.
    Engine::Task<void> DecreaseLife() override { return Engine::CompletedTask(); }
    Engine::Task<void> RestoreLife(std::int32_t /*count*/) override { return Engine::CompletedTask(); }
    // Stays false even right after ReserveLifeForGameplayState, which stores nothing.
    Engine::Task<bool> IsLifeReserved() override { return Engine::Task<bool>::FromResult(false); }
    Engine::Task<void> ReserveLifeForGameplayState() override { return Engine::CompletedTask(); }
    Engine::Task<void> ReturnLifeFromGameplayState() override { return Engine::CompletedTask(); }

private:
    Engine::ReactiveProperty<std::int32_t> _lifeCount{FullLifeCount, Engine::EReactiveNotify::OnEverySet};
    Engine::ReactiveProperty<std::int64_t> _timeToRestore{0, Engine::EReactiveNotify::OnEverySet};
};

}  // namespace Quorvane::Services
