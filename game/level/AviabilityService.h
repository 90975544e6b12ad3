#pragma once

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreObject.h"
#include "game/level/ControllerAnswers.h"

namespace Quorvane::Entities
{
class ObjectService;
}

namespace Quorvane::Services
{

class PathAviabilityService;
class ResourceAviabilityService;
class WorkerAviabilityService;

// Whether each interactive object's current state can be served now: the level has its workers,
// the workers can reach the object as the state asks, and the stock holds what it costs, asked in
// that order. The tap processing, the outlines, the markers and the tutorial read these answers.
// They are recomputed as a whole at initialisation and whenever one of the three services behind
// them reports, each time followed by Changed, so every answer is a snapshot of the last report.
// Controllers whose object is inactive at a recomputation get no answer and read as available.
// One per level scope; main thread only.
class AviabilityService final : public Core::CoreObject
{
public:
    using IStateController = Entities::StateController::IStateController;
    using Dependencies = Engine::DI::Deps<Entities::ObjectService, WorkerAviabilityService,
                                          PathAviabilityService, ResourceAviabilityService>;

    AviabilityService(std::shared_ptr<Entities::ObjectService> objectService,
                      std::shared_ptr<WorkerAviabilityService> workerAviability,
                      std::shared_ptr<PathAviabilityService> pathAviability,
                      std::shared_ptr<ResourceAviabilityService> resourceAviability);

    // Singletons of the level scope, each as itself, in this order: the path, resource and worker
    // answers, then this one.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Takes the level's state controllers, computes the answers and follows the three services.
    void Initialize() override;

    // The last answer for `controller`; true when it has none.
    bool IsAvailable(const IStateController& controller) const { return _answers.IsAvailable(controller); }

    // Emits after every recomputation.
    const Engine::IObservable<Engine::Unit>& Changed() const { return _changed; }

private:
    void Recompute();
    bool IsServable(IStateController& controller) const;
    bool IsPathRequirementMet(IStateController& controller) const;

    std::shared_ptr<Entities::ObjectService> _objectService;
    std::shared_ptr<WorkerAviabilityService> _workerAviability;
    std::shared_ptr<PathAviabilityService> _pathAviability;
    std::shared_ptr<ResourceAviabilityService> _resourceAviability;
    ControllerAnswers _answers;
    Engine::Subject<Engine::Unit> _changed;
};

}  // namespace Quorvane::Services
