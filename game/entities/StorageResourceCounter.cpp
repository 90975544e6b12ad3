/*
 * Shows how much an object's remaining states still give, summing their rewards afresh at each
 * controller change, so no running total can drift from the state list.
 */
#include "game/entities/StorageResourceCounter.h"

#include <algorithm>
#include <limits>

#include "framework/logging/Log.h"
#include "game/entities/CounterLabel.h"

namespace Quorvane::Entities
{

void StorageResourceCounter::Initialize()
{
    _stateController = GetComponent<StateController::ForwardStateController>();
    // Returning here leaves no subscription behind, so Refresh never runs without a controller.
    if (!Logging::Log::Assert(_stateController.Get() != nullptr, "_stateController != null"))
    {
        return;
    }
    RegisterDisposable(
        _stateController->StateChanged().Subscribe([this](const Engine::Unit&) { Refresh(); }));
    Refresh();
    CounterLabel::Unmirror(GetSceneObject(), TargetText.Get());
}

std::int32_t StorageResourceCounter::SumRewardsAhead(
    const StateController::ForwardStateController& controller)
{
    // Added up in 64 bits so that the sum cannot wrap before it is clamped: two rewards of
    // 2,000,000,000 make 4,000,000,000, which is returned as 2,147,483,647.
    std::int64_t sum = 0;
    for (const StateController::States::IState* state : controller.EnumerateNextStates())
    {
        const Services::Resources rewards = state->GetRewardResources();
        for (const auto& [type, count] : rewards.Enumerate())
        {
            sum += count;
        }
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void StorageResourceCounter::Refresh()
{
    if (TargetText)
    {
        CounterLabel::Show(TargetText.Get(), SumRewardsAhead(*_stateController));
    }
}

}  // namespace Quorvane::Entities
