#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreObject.h"
#include "game/level/Worker.h"

namespace Quorvane::Services
{

class WayPointPathGraph;

// The level's registry of the workers that can take tasks, kept by kind. It answers how many
// workers of a kind there are, which of them are free and which free one is nearest to an object
// along the way-point graph, and it holds the speed boosters running in the level, so that a
// worker registering later gets them too.
//
// Each kind's list keeps registration order and, once made by the kind's first registration,
// stays; kinds keep the order of their first registration. A worker whose object is gone no
// longer counts. One per level scope; main thread only.
class WorkerService final : public Core::CoreObject
{
public:
    using BoosterType = Worker::BoosterType;
    using Dependencies = Engine::DI::Deps<WayPointPathGraph>;

    // The distance of a worker that has no path to the object.
    static constexpr std::int64_t UnreachableDistance = std::int64_t{1} << 31;

    explicit WorkerService(std::shared_ptr<WayPointPathGraph> pathGraph);

    // A singleton of `builder`'s scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Appends `worker` to its kind's list and applies every running booster to it, then emits
    // Changed. The caller checks IsRegistered first.
    void RegisterWorker(Worker& worker);
    // Emits Changed whenever the worker's kind has a list, whether or not it held the worker.
    void RemoveWorker(Worker& worker);
    bool IsRegistered(const Worker& worker) const;

    // The first registered worker of the kind.
    Worker* GetWorkerOfType(EWorkerType type) const;
    // False while no worker of the kind ever registered, even for a count of 0.
    bool HasWorkers(EWorkerType type, std::int32_t count) const;
    bool HasFreeWorkers(EWorkerType type, std::int32_t count) const;
    Worker* GetFreeWorker(EWorkerType type) const;
    // In registration order, as they are now.
    std::vector<Worker*> GetFreeWorkers(EWorkerType type) const;
    // The worker's place in its kind's list; -1 when it is not in it.
    int GetWorkerIndex(const Worker& worker) const;
    // Of the workers of the kind, free or busy, ordered by the length of their path to `target`
    // (registration order among equal lengths; no path counts as UnreachableDistance), the first
    // free one. One path search per worker of the kind, none when no worker of the kind is free.
    Worker* GetNearestFreeWorker(EWorkerType type, Engine::SceneObject& target) const;
    // Kinds in the order of their first registration, workers in registration order.
    std::vector<Worker*> GetAllWorkers() const;

    // Applies the booster to every registered worker and keeps it for later registrations. The
    // same booster may run more than once.
    void ApplyBooster(BoosterType boosterType);
    // Stops the booster on every registered worker and forgets one running instance of it.
    void StopBooster(BoosterType boosterType);

    // Emits after every registration and removal.
    const Engine::IObservable<Engine::Unit>& Changed() const { return _changed; }

private:
    using WorkerList = std::vector<Engine::Ref<Worker>>;

    WorkerList* FindList(EWorkerType type);
    const WorkerList* FindList(EWorkerType type) const;
    std::vector<Worker*> LiveWorkers(EWorkerType type) const;

    std::shared_ptr<WayPointPathGraph> _pathGraph;
    std::vector<std::pair<EWorkerType, WorkerList>> _workers;
    Engine::Subject<Engine::Unit> _changed;
    std::vector<BoosterType> _appliedBoosters;
};

}  // namespace Quorvane::Services
