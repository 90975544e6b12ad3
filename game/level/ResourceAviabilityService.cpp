/*
 * Caches, for each state controller, whether the stock meets its resource requirements, so readers
 * need no fresh check. A stock change recomputes the whole set, while a state change updates one
 * controller. Both paths store the answer before emitting Changed, so a subscriber reads the new
 * value.
 */
#include "game/level/ResourceAviabilityService.h"

#include "game/entities/ObjectService.h"
#include "game/entities/StateRequirements.h"
#include "game/level/ResourceService.h"

namespace Quorvane::Services
{

ResourceAviabilityService::ResourceAviabilityService(std::shared_ptr<Entities::ObjectService> objectService,
                                                     std::shared_ptr<ResourceService> resourceService)
    : _objectService(std::move(objectService))
    , _resourceService(std::move(resourceService))
{
}

void ResourceAviabilityService::Initialize()
{
    CoreObject::Initialize();
    // The controllers must be taken first: Recompute and the subscription loop below both work
    // from this set.
    _answers.TakeControllers(*_objectService);
    Recompute();
    RegisterDisposable(_resourceService->OnChanged().Subscribe([this](const Engine::Unit&) { Recompute(); }));
    for (const Engine::Ref<IStateController>& controller : _answers.GetControllers())
    {
        RegisterDisposable(controller->StateChanged().Subscribe(
            [this, controller](const Engine::Unit&)
            {
                // The lambda holds a Ref, which may no longer point to a live controller when the
                // stream emits.
                if (IStateController* live = controller.Get())
                {
                    _answers.Set(*live, HasRequiredResources(*live));
                    _changed.OnNext({});
                }
            }));
    }
}

void ResourceAviabilityService::Recompute()
{
    _answers.Recompute([this](IStateController& controller) { return HasRequiredResources(controller); });
    _changed.OnNext({});
}

bool ResourceAviabilityService::HasRequiredResources(IStateController& controller) const
{
    // HasEnough only compares, so asking reserves nothing and leaves the stock as it was.
    return ControllerAnswers::EveryRequirement<Entities::StateController::States::StateResourceRequirement>(
        controller,
        [this](const auto& resources) { return _resourceService->HasEnough(resources.Resources); });
}

}  // namespace Quorvane::Services
