/*
 * Keeps weak references to workers in one list per kind, and answers queries about them from fresh
 * snapshots. The queries go through LiveWorkers, which filters out workers whose object is gone,
 * so the pointers handed out are valid at the time of the call but are not owned by the caller.
 * Registration and removal edit the lists and then emit the change signal. Running boosters are
 * kept in a separate list, which is replayed on each worker that registers later.
 */
#include "game/level/WorkerService.h"

#include <algorithm>
#include <utility>

#include "game/level/WayPointPathGraph.h"

namespace Quorvane::Services
{

WorkerService::WorkerService(std::shared_ptr<WayPointPathGraph> pathGraph) : _pathGraph(std::move(pathGraph))
{
}

void WorkerService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<WorkerService>().AsSelf();
}

void WorkerService::RegisterWorker(Worker& worker)
{
    WorkerList* list = FindList(worker.Type);
    if (list == nullptr)
    {
        // Adding a kind may reallocate `_workers`, so list pointers obtained earlier must not be
        // used past this point.
        list = &_workers.emplace_back(worker.Type, WorkerList{}).second;
    }
    list->emplace_back(&worker);
    // A booster applied twice is in the list twice, so a newcomer gets it twice, like the workers
    // already present.
    for (const BoosterType booster : _appliedBoosters)
    {
        worker.ApplyBooster(booster);
    }
    // Comes last, so subscribers find the worker both listed and boosted.
    _changed.OnNext(Engine::Unit{});
}

// The list is looked up by the worker's current `Type`, so the type must not change while it is
// registered. An emptied list stays in place, which means HasWorkers with a count of 0 remains
// true for that kind.
void WorkerService::RemoveWorker(Worker& worker)
{
    auto list = std::find_if(_workers.begin(), _workers.end(),
                             [&worker](const auto& entry) { return entry.first == worker.Type; });
    if (list == _workers.end())
    {
        return;
    }
    const auto held =
        std::find_if(list->second.begin(), list->second.end(),
                     [&worker](const Engine::Ref<Worker>& entry) { return entry.Get() == &worker; });
    if (held != list->second.end())
    {
        list->second.erase(held);
    }
    _changed.OnNext(Engine::Unit{});
}

bool WorkerService::IsRegistered(const Worker& worker) const
{
    return GetWorkerIndex(worker) >= 0;
}

Worker* WorkerService::GetWorkerOfType(EWorkerType type) const
{
    const std::vector<Worker*> workers = LiveWorkers(type);
    return workers.empty() ? nullptr : workers.front();
}

bool WorkerService::HasWorkers(EWorkerType type, std::int32_t count) const
{
    // The list test matters for a count of 0, since LiveWorkers returns an empty vector for an
    // unknown kind and 0 >= 0 would pass. The comparison helper handles mixed signs: a plain `>=`
    // would turn a count of -1 into a huge unsigned number.
    return FindList(type) != nullptr && std::cmp_greater_equal(LiveWorkers(type).size(), count);
}

bool WorkerService::HasFreeWorkers(EWorkerType type, std::int32_t count) const
{
    return FindList(type) != nullptr && std::cmp_greater_equal(GetFreeWorkers(type).size(), count);
}

Worker* WorkerService::GetFreeWorker(EWorkerType type) const
{
    for (Worker* worker : LiveWorkers(type))
    {
        if (worker->GetStatus() == Worker::EStatus::Free)
        {
            return worker;
        }
    }
    return nullptr;
}

std::vector<Worker*> WorkerService::GetFreeWorkers(EWorkerType type) const
{
    std::vector<Worker*> free = LiveWorkers(type);
    std::erase_if(free, [](const Worker* worker) { return worker->GetStatus() != Worker::EStatus::Free; });
    return free;
}

// Counts live workers alone, so the index can differ from the slot in the stored list and can
// shift over time: with entries A, a gone worker and C, the index of C is 1.
int WorkerService::GetWorkerIndex(const Worker& worker) const
{
    const std::vector<Worker*> workers = LiveWorkers(worker.Type);
    const auto found = std::find(workers.begin(), workers.end(), &worker);
    return found == workers.end() ? -1 : static_cast<int>(found - workers.begin());
}

// With a busy worker at distance 3, a free one at 8 and a free one without a path, the result is
// the one at 8. If the last is the sole free worker, it is returned all the same, so a non-null
// result does not prove that a path exists.
Worker* WorkerService::GetNearestFreeWorker(EWorkerType type, Engine::SceneObject& target) const
{
    struct Candidate
    {
        Worker* Walker;
        double Distance;
    };
    const std::vector<Worker*> workers = LiveWorkers(type);
    // No search can find a free worker when none is free: with the whole crew out on jobs, every
    // waiting task asks each frame.
    if (std::none_of(workers.begin(), workers.end(),
                     [](const Worker* worker) { return worker->GetStatus() == Worker::EStatus::Free; }))
    {
        return nullptr;
    }
    std::vector<Candidate> candidates;
    for (Worker* worker : workers)
    {
        const WayPointsPathSearchResult path = _pathGraph->SearchPath(worker->GetSceneObject(), target);
        candidates.push_back({worker, path.Result() == EPathResult::Success
                                          ? static_cast<double>(path.GetLengthInUnits())
                                          : static_cast<double>(UnreachableDistance)});
    }
    // The sort has to be stable: std::sort could order workers at equal distances, including all
    // those without a path, in any way.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.Distance < b.Distance; });
    for (const Candidate& candidate : candidates)
    {
        if (candidate.Walker->GetStatus() == Worker::EStatus::Free)
        {
            return candidate.Walker;
        }
    }
    return nullptr;
}

// Returns a copy, so the booster loops below do not walk the registry's own lists while they call
// into workers.
std::vector<Worker*> WorkerService::GetAllWorkers() const
{
    std::vector<Worker*> all;
    for (const auto& [type, list] : _workers)
    {
        const std::vector<Worker*> workers = LiveWorkers(type);
        all.insert(all.end(), workers.begin(), workers.end());
    }
    return all;
}

void WorkerService::ApplyBooster(BoosterType boosterType)
{
    for (Worker* worker : GetAllWorkers())
    {
        worker->ApplyBooster(boosterType);
    }
    // Added without a duplicate check; two calls leave two entries, and it takes two StopBooster
    // calls to clear them.
    _appliedBoosters.push_back(boosterType);
}

void WorkerService::StopBooster(BoosterType boosterType)
{
    for (Worker* worker : GetAllWorkers())
    {
        worker->StopBooster(boosterType);
    }
    // Erases one matching entry, not all. After two applications and one stop, one entry is left,
    // and a worker registering then still gets the booster once.
    const auto running = std::find(_appliedBoosters.begin(), _appliedBoosters.end(), boosterType);
    if (running != _appliedBoosters.end())
    {
        _appliedBoosters.erase(running);
    }
}

WorkerService::WorkerList* WorkerService::FindList(EWorkerType type)
{
    // `std::as_const` selects the const overload; without it this function would call itself
    // forever. Casting the const away is allowed because this overload is reached through a
    // non-const service.
    return const_cast<WorkerList*>(std::as_const(*this).FindList(type));
}

const WorkerService::WorkerList* WorkerService::FindList(EWorkerType type) const
{
    const auto list = std::find_if(_workers.begin(), _workers.end(),
                                   [type](const auto& entry) { return entry.first == type; });
    return list == _workers.end() ? nullptr : &list->second;
}

// Entries of gone workers are skipped, not erased, so the stored list can be longer than the
// result. Registration order is kept, which GetWorkerOfType, GetFreeWorker and the tie-breaking in
// GetNearestFreeWorker depend on.
std::vector<Worker*> WorkerService::LiveWorkers(EWorkerType type) const
{
    std::vector<Worker*> live;
    if (const WorkerList* list = FindList(type))
    {
        for (const Engine::Ref<Worker>& worker : *list)
        {
            if (Worker* alive = worker.Get())
            {
                live.push_back(alive);
            }
        }
    }
    return live;
}

}  // namespace Quorvane::Services
