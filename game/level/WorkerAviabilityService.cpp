#include "game/level/WorkerAviabilityService.h"

#include "game/entities/IState.h"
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
    _answers.TakeControllers(*_objectService);
    Recompute();
    RegisterDisposable(_workerService->Changed().Subscribe([this](const Engine::Unit&) { Recompute(); }));
}

void WorkerAviabilityService::Recompute()
{
    _answers.Recompute([this](IStateController& controller) { return HasRequiredWorkers(controller); });
    _changed.OnNext({});
}

bool WorkerAviabilityService::HasRequiredWorkers(IStateController& controller) const
{
    using Entities::StateController::States::StateWorkerRequirement;
    for (const auto& requirement : controller.GetCurrentState().GetRequirements())
    {
        const auto* workers = dynamic_cast<const StateWorkerRequirement*>(requirement.get());
        if (workers != nullptr && !_workerService->HasWorkers(workers->WorkerType, workers->Count))
        {
            return false;
        }
    }
    return true;
}

}  // namespace Quorvane::Services
