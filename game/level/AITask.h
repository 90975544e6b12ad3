#pragma once

#include <string_view>

namespace Quorvane::Services
{

// One step of a walker's behaviour (walk somewhere, wait, act), run by an AITaskRunner or ticked
// by its owner directly. `TData` is what the step acts on (the walker), `TTag` a label the owner
// gives each step (a worker tells its job steps from its idle moves by it).
//
// A step is running from its Start until its Stop; whoever runs it calls Start once before the
// first Tick and Stop once after the last. Every override calls the base Start and Stop first.
// Main thread only.
template <class TData, class TTag>
class AITask
{
public:
    explicit AITask(TTag tag) : Tag(tag) {}
    virtual ~AITask() = default;
    AITask(const AITask&) = delete;
    AITask& operator=(const AITask&) = delete;

    virtual void Start(TData& /*data*/) { _isRunning = true; }
    virtual void Stop(TData& /*data*/) { _isRunning = false; }
    // One frame of the step; true once it is done. The base is done at once.
    virtual bool Tick(TData& /*data*/) { return true; }
    // A named notice from the walker to its current step; the base ignores it.
    virtual void SendEvent(std::string_view /*eventName*/) {}

    bool IsRunning() const { return _isRunning; }

    const TTag Tag;

private:
    bool _isRunning = false;
};

}  // namespace Quorvane::Services
