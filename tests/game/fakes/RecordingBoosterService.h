/*
 * A booster service that answers from its public fields and keeps the selection in memory.
 * Selection changes made through its methods end in one notification, and UseSelected takes the
 * same path through Unselect. Methods that return a task do their logging and changes first, then
 * pass the result to Answer, where `When` sets how it arrives.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/streams/Subject.h"
#include "game/economy/IBoosterService.h"
#include "tests/game/fakes/ScriptedAnswer.h"

namespace Quorvane::Testing
{

// The player's boosters as a test scripts them: the selection, whether any booster is unlocked
// and the count every booster reads. Calls that act are logged in order ("UseSelected Speed",
// "IsAnyBoosterUnlocked 3"); UseSelected also takes the booster out of the selection, as the game
// does.
class RecordingBoosterService final : public Services::IBoosterService
{
public:
    // Filling this directly sets up a selection without notifying subscribers.
    std::vector<BoosterType> Selected;
    bool AnyUnlocked = false;
    // Set by the test alone: using or adding boosters leaves it as it is.
    std::int32_t Count = 0;
    EAnswer When = EAnswer::AtOnce;
    std::vector<std::string> Calls;

    std::vector<BoosterType> GetSelectedBoosters() const override { return Selected; }
    Engine::Task<BoosterFullInfo> GetBoosterInfo(BoosterType boosterType, Engine::CancellationToken) override
    {
        return Answer(BoosterFullInfo{boosterType, Count, 0, 0}, When);
    }
    bool IsSelected(BoosterType boosterType) const override
    {
        return std::find(Selected.begin(), Selected.end(), boosterType) != Selected.end();
    }
    void SetSelected(BoosterType boosterType) override
    {
        // A booster is held once at most, but subscribers are notified even when it was selected
        // before.
        if (!IsSelected(boosterType))
        {
            Selected.push_back(boosterType);
        }
        _onSelectionChanged.OnNext({});
    }
    void Unselect(BoosterType boosterType) override
    {
        std::erase(Selected, boosterType);
        _onSelectionChanged.OnNext({});
    }
    Engine::Task<void> UseSelected(BoosterType boosterType, Engine::CancellationToken) override
    {
        Calls.push_back("UseSelected " + DataObjects::FromBalancy::ToString(boosterType));
        // The booster leaves the selection, and subscribers hear of it, before the caller gets the
        // task, whatever `When` says.
        Unselect(boosterType);
        return Answer(When);
    }
    Engine::Task<bool> IsAnyBoosterUnlocked(std::int32_t levelNumber, Engine::CancellationToken) override
    {
        Calls.push_back("IsAnyBoosterUnlocked " + std::to_string(levelNumber));
        return Answer(AnyUnlocked, When);
    }
    Engine::Task<void> AddBoosters(BoosterType boosterType, std::int32_t count) override
    {
        Calls.push_back("AddBoosters " + DataObjects::FromBalancy::ToString(boosterType) + " " +
                        std::to_string(count));
        return Answer(When);
    }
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

}  // namespace Quorvane::Testing
