#pragma once

#include <cstdint>
#include <memory>

#include "engine/streams/Observable.h"
#include "game/data/DataObjects.h"

namespace Quorvane::Services
{

// The timed boosters of the running core level: a booster started by one of the level's objects
// runs for a number of seconds while the level is not paused. One instance per level scope; main
// thread only.
//
// Until the economy is built the game answers through a null implementation: no booster ever
// starts, IsRunning is false for every type and neither stream emits.
class ICoreTimeBoosterController
{
public:
    // One booster's run, shared with whoever was told of its start and kept up to date by the
    // controller while the booster runs.
    struct BoosterState
    {
        DataObjects::FromBalancy::BoosterType BoosterType =
            DataObjects::FromBalancy::BoosterType::ResourceDelivery;
        // 0 stopped, 1 running.
        std::int32_t State = 0;
        // Seconds left; runs down only while the level is not paused.
        float Timeout = 0.0f;
    };
    using BoosterStatePtr = std::shared_ptr<const BoosterState>;

    virtual ~ICoreTimeBoosterController() = default;

    // Starts the booster for `timeout` seconds (announcing the start and applying its effect);
    // while it runs, only sets the seconds it has left to `timeout`.
    virtual void Run(DataObjects::FromBalancy::BoosterType boosterType, float timeout) = 0;
    virtual bool IsRunning(DataObjects::FromBalancy::BoosterType boosterType) const = 0;

    // A stopped booster started; a booster started again while it runs is not announced.
    virtual const Engine::IObservable<BoosterStatePtr>& BoosterStarted() const = 0;
    // A running booster's time ran out.
    virtual const Engine::IObservable<BoosterStatePtr>& BoosterStopped() const = 0;
};

}  // namespace Quorvane::Services
