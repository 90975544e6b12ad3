/*
 * Keeps a yes-or-no answer per state controller on whether enough workers are registered for it.
 * Each change in the worker registry leads to Recompute, which asks HasRequiredWorkers about the
 * controllers and then notifies subscribers.
 */
#include "game/level/WorkerAviabilityService.h"

#include "game/entities/ObjectService.h"
#include "game/entities/StateRequirements.h"
#include "game/level/WorkerService.h"

namespace Quorvane::Services
{

WorkerAviabilityService::WorkerAviabilityService(std::shared_ptr<Entities::ObjectService> objectService,
                                                 std::shared_ptr<WorkerService> workerService)
    : _objectService(std::move(objectService))
    , _workerService(std::move(workerService))
{
}

void WorkerAviabilityService::Initialize()
{
    CoreObject::Initialize();
    // The controllers must be taken before the first Recompute, which works on them.
    _answers.TakeControllers(*_objectService);
    Recompute();
    RegisterDisposable(_workerService->Changed().Subscribe([this](const Engine::Unit&) { Recompute(); }));
}

void WorkerAviabilityService::Recompute()
{
    _answers.Recompute([this](IStateController& controller) { return HasRequiredWorkers(controller); });
    // Emitted after the answers are replaced, so a subscriber that calls IsAvailable from its
    // handler reads the new ones.
    _changed.OnNext({});
}

// Requirements are checked one by one and not summed: two requirements for one worker of the same
// kind are both met by a single worker. A count of 0 still fails if that kind never registered,
// because HasWorkers demands a list.
bool WorkerAviabilityService::HasRequiredWorkers(IStateController& controller) const
{
    return ControllerAnswers::EveryRequirement<Entities::StateController::States::StateWorkerRequirement>(
        controller, [this](const auto& workers)
        { return _workerService->HasWorkers(workers.WorkerType, workers.Count); });
}

}  // namespace Quorvane::Services
