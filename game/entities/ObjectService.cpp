#include "game/entities/ObjectService.h"

namespace Quorvane::Entities
{

void ObjectService::Install(Engine::DI::ContainerBuilder& builder)
{
    Core::InjectedComponentRegistry::Install(builder);
    builder.Register<ObjectService>().AsSelf();
}

ObjectService::ObjectService(Core::InjectedComponentRegistry& registry) : _registry(registry) {}

std::vector<StateController::IStateController*> ObjectService::GetAllStateControllers() const
{
    return GetAll<StateController::IStateController>();
}

StateController::IStateController* ObjectService::FindByGuid(std::string_view guid) const
{
    for (StateController::IStateController* controller : GetAllStateControllers())
    {
        if (controller->GetGuid() == guid)
        {
            return controller;
        }
    }
    return nullptr;
}

}  // namespace Quorvane::Entities
