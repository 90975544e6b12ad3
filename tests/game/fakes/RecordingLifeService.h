#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/streams/ReactiveProperty.h"
#include "game/economy/ILifeService.h"
#include "tests/game/fakes/ScriptedAnswer.h"

namespace Quorvane::Testing
{

// The player's lives as a test follows them: the count goes down with DecreaseLife and up with
// RestoreLife (never past Max), a reservation is kept in Reserved, and every call that acts is
// logged in order by its name ("ReserveLifeForGameplayState", "RestoreLife 2").
class RecordingLifeService final : public Services::ILifeService
{
public:
    static constexpr std::int32_t Max = 5;

    bool Reserved = false;
    EAnswer When = EAnswer::AtOnce;
    std::vector<std::string> Calls;

    const Engine::IReadOnlyReactiveProperty<std::int32_t>& LifeCount() const override { return _lifeCount; }
    const Engine::IReadOnlyReactiveProperty<std::int64_t>& TimeToRestore() const override
    {
        return _timeToRestore;
    }
    bool IsFull() const override { return _lifeCount.Value() == Max; }
    std::int32_t LifesToRestore() const override { return Max - _lifeCount.Value(); }
    Engine::Task<void> DecreaseLife() override
    {
        Calls.push_back("DecreaseLife");
        _lifeCount.SetValue(std::max(0, _lifeCount.Value() - 1));
        return Answer(When);
    }
    Engine::Task<void> RestoreLife(std::int32_t count) override
    {
        Calls.push_back("RestoreLife " + std::to_string(count));
        _lifeCount.SetValue(std::min(Max, _lifeCount.Value() + count));
        return Answer(When);
    }
    Engine::Task<bool> IsLifeReserved() override { return Answer(Reserved, When); }
    Engine::Task<void> ReserveLifeForGameplayState() override
    {
        Calls.push_back("ReserveLifeForGameplayState");
        Reserved = true;
        return Answer(When);
    }
    Engine::Task<void> ReturnLifeFromGameplayState() override
    {
        Calls.push_back("ReturnLifeFromGameplayState");
        Reserved = false;
        return Answer(When);
    }

    void SetLifeCount(std::int32_t count) { _lifeCount.SetValue(count); }

private:
    Engine::ReactiveProperty<std::int32_t> _lifeCount{Max, Engine::EReactiveNotify::OnEverySet};
    Engine::ReactiveProperty<std::int64_t> _timeToRestore{0, Engine::EReactiveNotify::OnEverySet};
};

}  // namespace Quorvane::Testing
