/*
 * Computes a counter's remaining value from a limit and a reward sum fixed in Initialize and a
 * count read afresh on each GetValue. Initialize resolves the controller, the GoTo state and the
 * condition in that order, so stopping early leaves the condition null and GetValue answers 0.
 * Controller state changes are passed on as RaiseChanged.
 */
#include "game/entities/SimpleAndGotoStateWithCounterProvider.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Exceptions.h"
#include "framework/logging/Log.h"
#include "game/entities/StorageResourceCounter.h"

namespace Quorvane::Entities
{

void StateControllerCounterDisplay::SimpleAndGotoStateWithCounterProvider::Initialize(
    Engine::SceneObject& object)
{
    using Logging::Log;
    _stateController = object.GetComponent<StateController::ForwardStateController>();
    if (!Log::Assert(_stateController.Get() != nullptr, "_stateController != null"))
    {
        return;
    }
    // Taken once, so later state changes alter the remaining visits but not the amount each is
    // worth.
    _resourceCount = StorageResourceCounter::SumRewardsAhead(*_stateController);
    _gotoState = object.GetComponentInChildren<StateController::States::GotoState>(true);
    if (!Log::Assert(_gotoState.Get() != nullptr, "_gotoState != null"))
    {
        return;
    }
    _counterCondition =
        std::dynamic_pointer_cast<StateController::States::CounterCondition>(_gotoState->GetCondition());
    if (!Log::Assert(_counterCondition != nullptr, "_counterCondition != null"))
    {
        return;
    }
    // Widened before adding 1, so the largest 32-bit CounterValue does not overflow. A
    // CounterValue of 2 gives 3: three visits left at count 0, one at count 2.
    _maxCounter = static_cast<std::int64_t>(_counterCondition->CounterValue) + 1;
    Subscriptions().Add(
        _stateController->StateChanged().Subscribe([this](const Engine::Unit&) { RaiseChanged(); }));
}

std::int32_t StateControllerCounterDisplay::SimpleAndGotoStateWithCounterProvider::GetValue() const
{
    if (_counterCondition == nullptr || !_gotoState)
    {
        return 0;
    }
    // The lock fails if Inject never ran or the scope is gone; otherwise it keeps the resolver
    // alive during GetCount.
    const std::shared_ptr<Engine::DI::IObjectResolver> resolver = _resolver.lock();
    if (resolver == nullptr)
    {
        throw Engine::InvalidOperationException("The GoTo counter has no scope to read its count in");
    }
    const std::int64_t left = _maxCounter - _counterCondition->GetCount(*_gotoState, *resolver);
    std::int64_t value = 0;
    switch (Mode)
    {
        case EMode::Interacts:
            value = left;
            break;
        case EMode::Resources:
            // The product is 64-bit because left is. With 5 resources, CounterValue 2 and one
            // counted visit, left is 2 and the value 10.
            value = _resourceCount * left;
            break;
        default:
            throw Engine::ArgumentOutOfRangeException("Mode: " +
                                                      std::to_string(static_cast<std::int32_t>(Mode)));
    }
    // Clamping avoids wraparound: 2000000000 times 3 becomes 2147483647. Nothing floors the result
    // at 0, so a count above the limit yields a negative value.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace Quorvane::Entities
