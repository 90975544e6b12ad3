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

class WorkerService;

// Whether the level has the workers each interactive object's current state asks for: for every
// worker requirement, at least its count of registered workers of its kind, free or busy. The
// answers are recomputed as a whole at initialisation and whenever the worker registry changes,
// each time followed by Changed; a controller that only enters another state keeps its answer
// until then. Controllers whose object is inactive at a recomputation get no answer and read as
// available. One per level scope; main thread only.
class WorkerAviabilityService final : public Core::CoreObject
{
public:
    using IStateController = Entities::StateController::IStateController;
    using Dependencies = Engine::DI::Deps<Entities::ObjectService, WorkerService>;

    WorkerAviabilityService(std::shared_ptr<Entities::ObjectService> objectService,
                            std::shared_ptr<WorkerService> workerService);

    // Takes the level's state controllers, computes the answers and follows the registry.
    void Initialize() override;

    // The last answer for `controller`; true when it has none.
    bool IsAvailable(const IStateController& controller) const { return _answers.IsAvailable(controller); }

    // Emits after every recomputation.
    const Engine::IObservable<Engine::Unit>& Changed() const { return _changed; }

private:
    void Recompute();
    bool HasRequiredWorkers(IStateController& controller) const;

    std::shared_ptr<Entities::ObjectService> _objectService;
    std::shared_ptr<WorkerService> _workerService;
    ControllerAnswers _answers;
    Engine::Subject<Engine::Unit> _changed;
};

}  // namespace Quorvane::Services
