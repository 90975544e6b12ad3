#pragma once

#include <memory>

#include "framework/effects/VFXService.h"
#include "game/entities/MutableHandler.h"

namespace Quorvane::Entities::StateController::Handlers
{

// The effect handler of a state: the kind the state's VFXHandlerType names plays particle effects
// at the moments of the state's life.
class VFXHandler : public MutableHandler
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void VFXHandlerConstruct(std::shared_ptr<Core::VFX::VFXService> vfxService);

protected:
    const std::shared_ptr<Core::VFX::VFXService>& GetVFXService() const { return _vfxService; }

private:
    std::shared_ptr<Core::VFX::VFXService> _vfxService;
};

// Plays no effect.
class VFXHandlerNone final : public VFXHandler
{
};

}  // namespace Quorvane::Entities::StateController::Handlers
