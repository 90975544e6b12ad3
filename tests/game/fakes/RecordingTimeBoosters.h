#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/streams/Subject.h"
#include "game/economy/ICoreTimeBoosterController.h"

namespace Quorvane::Testing
{

// The level's timed boosters as a test follows them: each start asked for is logged in order as
// "Run", the booster's name and the seconds asked for. A test plays the controller's side itself:
// Start, SetTimeout and Stop announce and update the runs as the controller would.
class RecordingTimeBoosters final : public Services::ICoreTimeBoosterController
{
public:
    using BoosterType = DataObjects::FromBalancy::BoosterType;

    std::vector<std::string> Calls;

    void Run(BoosterType boosterType, float timeout) override
    {
        Calls.push_back("Run " + DataObjects::FromBalancy::ToString(boosterType) + " " +
                        std::to_string(timeout));
    }
    bool IsRunning(BoosterType boosterType) const override
    {
        const auto run = _runs.find(boosterType);
        return run != _runs.end() && run->second->State == 1;
    }
    const Engine::IObservable<BoosterStatePtr>& BoosterStarted() const override { return _started; }
    const Engine::IObservable<BoosterStatePtr>& BoosterStopped() const override { return _stopped; }

    // A new run of the booster with `timeout` seconds, announced.
    void Start(BoosterType boosterType, float timeout)
    {
        auto run = std::make_shared<BoosterState>(BoosterState{boosterType, 1, timeout});
        _runs[boosterType] = run;
        _started.OnNext(run);
    }
    void SetTimeout(BoosterType boosterType, float timeout) { _runs.at(boosterType)->Timeout = timeout; }
    // The run ends at 0 seconds, announced.
    void Stop(BoosterType boosterType)
    {
        const auto& run = _runs.at(boosterType);
        run->State = 0;
        run->Timeout = 0.0f;
        _stopped.OnNext(run);
    }

private:
    std::map<BoosterType, std::shared_ptr<BoosterState>> _runs;
    Engine::Subject<BoosterStatePtr> _started;
    Engine::Subject<BoosterStatePtr> _stopped;
};

}  // namespace Quorvane::Testing
