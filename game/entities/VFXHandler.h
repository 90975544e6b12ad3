#pragma once

#include <memory>

#include "engine/di/EntryPoints.h"
#include "engine/di/IInjectable.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"
#include "framework/effects/VFXService.h"

namespace Quorvane::Entities::StateController::Handlers
{

// The effect handler of a state, on the state's own object: the kind the state's VFXHandlerType
// names plays particle effects at the moments of the state's life. While its controller restores a
// saved level it is muted, so that entering the saved state again plays nothing. Injected and
// initialised by the level scope's scene injector.
class VFXHandler : public Core::CoreComponent,
                   public Core::IAutoInject,
                   public Engine::DI::IInjectable,
                   public Engine::DI::IInitializable
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void VFXHandlerConstruct(std::shared_ptr<Core::VFX::VFXService> vfxService);
    // Nothing here; a kind follows its state from here.
    void Initialize() override {}

    bool IsMuted() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }

protected:
    const std::shared_ptr<Core::VFX::VFXService>& GetVFXService() const { return _vfxService; }

private:
    std::shared_ptr<Core::VFX::VFXService> _vfxService;
    bool _mute = false;
};

// Plays no effect.
class VFXHandlerNone final : public VFXHandler
{
};

}  // namespace Quorvane::Entities::StateController::Handlers
