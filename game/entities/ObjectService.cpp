/*
 * Answers typed queries about the level's objects through GetAll, with a component registry
 * supplied by the container. The lists are returned by value, but the objects they point to are
 * not owned by the caller.
 */
#include "game/entities/ObjectService.h"

namespace Quorvane::Entities
{

void ObjectService::Install(Engine::DI::ContainerBuilder& builder)
{
    // Installed along with the service, whose constructor needs the registry.
    Core::InjectedComponentRegistry::Install(builder);
    builder.Register<ObjectService>().AsSelf();
}

ObjectService::ObjectService(Core::InjectedComponentRegistry& registry) : _registry(registry) {}

std::vector<Services::ITaskTarget*> ObjectService::GetAllTaskTargets() const
{
    return GetAll<Services::ITaskTarget>();
}

std::vector<StateController::IStateController*> ObjectService::GetAllStateControllers() const
{
    return GetAll<StateController::IStateController>();
}

std::vector<Services::Goal*> ObjectService::GetAllGoals() const
{
    return GetAll<Services::Goal>();
}

StateController::IStateController* ObjectService::FindByGuid(std::string_view guid) const
{
    for (StateController::IStateController* controller : GetAllStateControllers())
    {
        // The first match wins, and an empty `guid` matches a controller whose own key is empty.
        if (controller->GetGuid() == guid)
        {
            return controller;
        }
    }
    return nullptr;
}

}  // namespace Quorvane::Entities
