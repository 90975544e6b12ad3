/*
 * Takes the effect service from the resolver through CallConstruct and keeps it, where derived
 * handlers read it with GetVFXService.
 */
#include "game/entities/VFXHandler.h"

namespace Quorvane::Entities::StateController::Handlers
{

void VFXHandler::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &VFXHandler::VFXHandlerConstruct);
}

void VFXHandler::VFXHandlerConstruct(std::shared_ptr<Core::VFX::VFXService> vfxService)
{
    _vfxService = std::move(vfxService);
}

}  // namespace Quorvane::Entities::StateController::Handlers
