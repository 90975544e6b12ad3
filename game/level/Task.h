#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/streams/ReactiveProperty.h"
#include "game/level/ITaskTarget.h"
#include "game/level/Resources.h"
#include "game/level/Worker.h"

namespace Quorvane::Services
{

// One order of the player on an interactive object, from the moment the task queue takes it until
// it leaves the queue: the workers sent to it (the first is the main worker, the others assist),
// how many of them stand ready at the object, the resources it reserved from the level's stock,
// its place in the queue and its status. The queue owns it; states and overlays follow its
// status. Main thread only.
class Task final
{
public:
    // Stored as a 32-bit integer.
    enum class ETaskStatus : std::int32_t
    {
        Added = 0,
        Waiting = 1,
        Prepare = 2,
        Running = 3,
        Completed = 4,
        Failed = 5,
    };

    // A new task on `target`, Added and first in the queue.
    explicit Task(ITaskTarget& target);
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // None once the target's object is gone.
    ITaskTarget* GetTarget() const { return _target.Get(); }

    void AssignWorker(Worker& worker) { _workers.emplace_back(&worker); }
    // In assignment order; an entry reads none once its worker is gone.
    const std::vector<Engine::Ref<Worker>>& GetAssignedWorkers() const { return _workers; }
    void AssignResources(Resources resources) { _resources = std::move(resources); }
    const Resources& GetAssignedResources() const { return _resources; }

    void SetWorkerReady() { ++_readyWorkers; }
    // Every assigned worker reported ready (true while none is assigned).
    bool IsAllWorkersReady() const;

    // Set by the queue: Waiting once it takes the task up, Prepare once every worker is assigned.
    void Waiting() { _status.SetValue(ETaskStatus::Waiting); }
    void Prepare() { _status.SetValue(ETaskStatus::Prepare); }
    // Running and Failed notify the status's subscribers even when the status already is that one;
    // Complete does nothing once the task is complete.
    void Running() { _status.SetValueAndForceNotify(ETaskStatus::Running); }
    void Failed() { _status.SetValueAndForceNotify(ETaskStatus::Failed); }
    void Complete();

    // Every set reaches the subscribers, and a new subscriber hears the current status at once.
    const Engine::IReadOnlyReactiveProperty<ETaskStatus>& Status() const { return _status; }

    // The task's place in the queue from 0, set by the queue; every set notifies, as the status.
    Engine::ReactiveProperty<std::int32_t> QueueNumber{0, Engine::EReactiveNotify::OnEverySet};

private:
    std::vector<Engine::Ref<Worker>> _workers;
    std::int32_t _readyWorkers = 0;
    Resources _resources;
    Engine::ReactiveProperty<ETaskStatus> _status{ETaskStatus::Added, Engine::EReactiveNotify::OnEverySet};
    Engine::Ref<ITaskTarget> _target;
};

}  // namespace Quorvane::Services
