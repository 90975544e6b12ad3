/*
 * Combines the worker, path and resource answers into one yes or no per state controller.
 * Initialize takes the controllers, computes a first set and subscribes to the three services;
 * from then on a report from one of them runs Recompute over the whole list. Recompute stores the
 * results in _answers, from which IsAvailable reads, and then emits Changed.
 */
#include "game/level/AviabilityService.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "game/entities/IState.h"
#include "game/entities/LevelContextService.h"
#include "game/entities/ObjectService.h"
#include "game/level/PathAviabilityService.h"
#include "game/level/ResourceAviabilityService.h"
#include "game/level/ResourceService.h"
#include "game/level/TaskService.h"
#include "game/level/WayPointPathGraph.h"
#include "game/level/WorkerAviabilityService.h"
#include "game/level/WorkerService.h"

namespace Quorvane::Services
{

AviabilityService::AviabilityService(std::shared_ptr<Entities::ObjectService> objectService,
                                     std::shared_ptr<WorkerAviabilityService> workerAviability,
                                     std::shared_ptr<PathAviabilityService> pathAviability,
                                     std::shared_ptr<ResourceAviabilityService> resourceAviability)
    : _objectService(std::move(objectService))
    , _workerAviability(std::move(workerAviability))
    , _pathAviability(std::move(pathAviability))
    , _resourceAviability(std::move(resourceAviability))
{
}

void AviabilityService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<PathAviabilityService>().AsSelf();
    builder.Register<ResourceAviabilityService>().AsSelf();
    builder.Register<WorkerAviabilityService>().AsSelf();
    builder.Register<AviabilityService>().AsSelf();
}

void AviabilityService::Initialize()
{
    CoreObject::Initialize();
    // Comes before the first Recompute, which walks only the controllers taken here; without them
    // no answer would be kept and every controller would read as available.
    _answers.TakeControllers(*_objectService);
    Recompute();
    const auto recompute = [this](const Engine::Unit&) { Recompute(); };
    RegisterDisposable(_workerAviability->Changed().Subscribe(recompute));
    RegisterDisposable(_pathAviability->Changed().Subscribe(recompute));
    RegisterDisposable(_resourceAviability->Changed().Subscribe(recompute));
}

void AviabilityService::Recompute()
{
    _answers.Recompute([this](IStateController& controller) { return IsServable(controller); });
    // Emitted after the new answers are stored, so a subscriber that asks at once reads them. It
    // fires even when no answer differs from before.
    _changed.OnNext({});
}

bool AviabilityService::IsServable(IStateController& controller) const
{
    // Short-circuits: without workers neither the path nor the stock is asked.
    return _workerAviability->IsAvailable(controller) && IsPathRequirementMet(controller) &&
           _resourceAviability->IsAvailable(controller);
}

bool AviabilityService::IsPathRequirementMet(IStateController& controller) const
{
    using Entities::StateController::States::EStatePathRequire;
    using EPathState = PathAviabilityService::EPathAviabilityState;
    const EStatePathRequire require = controller.GetCurrentState().GetRequirePath();
    switch (require)
    {
        case EStatePathRequire::NotBlocked:
            return _pathAviability->GetAvailableState(controller.GetSceneObject()) != EPathState::Blocked;
        case EStatePathRequire::Direct:
            return _pathAviability->GetAvailableState(controller.GetSceneObject()) == EPathState::Direct;
        // Settled without asking the path service, so even a blocked object passes.
        case EStatePathRequire::Any:
            return true;
    }
    // Reached by a value outside the three cases, for example 7, reported as "PathRequire: 7". The
    // exception leaves Recompute before Changed is emitted, and the previous answers stay.
    throw Engine::ArgumentOutOfRangeException("PathRequire: " +
                                              std::to_string(static_cast<std::int32_t>(require)));
}

}  // namespace Quorvane::Services
