#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/streams/Subject.h"
#include "game/economy/IBoosterService.h"

namespace Quorvane::Services
{

// The boosters until the economy is built, with the neutral answers IBoosterService lists.
class NullBoosterService final : public IBoosterService
{
public:
    // The unlock level of a booster that never unlocks.
    static constexpr std::int32_t NeverUnlocked = std::numeric_limits<std::int32_t>::max();

    // A singleton of the root scope, as IBoosterService.
    static void Install(Engine::DI::ContainerBuilder& builder);

    std::vector<BoosterType> GetSelectedBoosters() const override { return {}; }
    Engine::Task<BoosterFullInfo> GetBoosterInfo(BoosterType boosterType,
                                                 Engine::CancellationToken token) override;
    bool IsSelected(BoosterType /*boosterType*/) const override { return false; }
    void SetSelected(BoosterType /*boosterType*/) override {}
    void Unselect(BoosterType /*boosterType*/) override {}
    Engine::Task<void> UseSelected(BoosterType boosterType, Engine::CancellationToken token) override;
    Engine::Task<bool> IsAnyBoosterUnlocked(std::int32_t levelNumber,
                                            Engine::CancellationToken token) override;
    Engine::Task<void> AddBoosters(BoosterType boosterType, std::int32_t count) override;

    const Engine::IObservable<BoosterType>& OnBoosterInfoChanged() const override
    {
        return _onBoosterInfoChanged;
    }
    const Engine::IObservable<Engine::Unit>& OnSelectionChanged() const override
    {
        return _onSelectionChanged;
    }

private:
    Engine::Subject<BoosterType> _onBoosterInfoChanged;
    Engine::Subject<Engine::Unit> _onSelectionChanged;
};

}  // namespace Quorvane::Services
