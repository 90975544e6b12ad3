#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/entities/IStateController.h"
#include "game/entities/ObjectService.h"
#include "game/entities/WaitUntilConditionBase.h"
#include "game/level/EResourceType.h"
#include "game/level/ResourceService.h"
#include "game/level/WorkerService.h"

namespace Quorvane::Entities::StateController::Conditions
{

// Met once the current states of all the level's controllers together require more of
// ResourceType than the stock and the workers' bags hold. Checked at the start and whenever a
// controller whose new state requires some of the type changes state; met at most once per start.
class WaitUntilSomethingRequireResource final : public WaitUntilConditionBase
{
public:
    // Authored.
    Services::EResourceType ResourceType = Services::EResourceType::Food;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void WaitUntilSomethingRequireResourceConstruct(
        std::shared_ptr<ObjectService> objectService,
        std::shared_ptr<Services::ResourceService> resourceService,
        std::shared_ptr<Services::WorkerService> workerService);

    void Initialize(States::IState& state) override;
    void Dispose() override;

private:
    void CheckController(IStateController& controller);
    void CheckAll();
    // What `controller`'s current state requires of ResourceType.
    std::int64_t RequiredBy(const IStateController& controller) const;

    std::shared_ptr<ObjectService> _objectService;
    std::shared_ptr<Services::ResourceService> _resourceService;
    std::shared_ptr<Services::WorkerService> _workerService;
    std::vector<Engine::Ref<IStateController>> _stateControllers;
    bool _isCompleted = false;
    bool _isDisposed = false;
};

}  // namespace Quorvane::Entities::StateController::Conditions
