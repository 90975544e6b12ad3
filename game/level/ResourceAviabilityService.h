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

class ResourceService;

// Whether the level's stock covers what each interactive object's current state asks for: the
// resources of every resource requirement. The answers are recomputed as a whole at
// initialisation and whenever the stock changes; a controller that enters a state gets its own
// answer anew at once, whether its object is active or not. Each recomputation, whole or of one
// controller, is followed by Changed. Controllers whose object is inactive at a whole
// recomputation get no answer and read as available. One per level scope; main thread only.
class ResourceAviabilityService final : public Core::CoreObject
{
public:
    using IStateController = Entities::StateController::IStateController;
    using Dependencies = Engine::DI::Deps<Entities::ObjectService, ResourceService>;

    ResourceAviabilityService(std::shared_ptr<Entities::ObjectService> objectService,
                              std::shared_ptr<ResourceService> resourceService);

    // Takes the level's state controllers, computes the answers and follows the stock and every
    // controller's state.
    void Initialize() override;

    // The last answer for `controller`; true when it has none.
    bool IsAvailable(const IStateController& controller) const { return _answers.IsAvailable(controller); }

    // Emits after every recomputation.
    const Engine::IObservable<Engine::Unit>& Changed() const { return _changed; }

private:
    void Recompute();
    bool HasRequiredResources(IStateController& controller) const;

    std::shared_ptr<Entities::ObjectService> _objectService;
    std::shared_ptr<ResourceService> _resourceService;
    ControllerAnswers _answers;
    Engine::Subject<Engine::Unit> _changed;
};

}  // namespace Quorvane::Services
