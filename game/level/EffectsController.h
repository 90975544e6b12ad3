#pragma once

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/math/Vector3.h"
#include "framework/core/CoreObject.h"

namespace Quorvane::Core::VFX
{
class VFXService;
}

namespace Quorvane::Services
{

class WorkerSettings;

// Shows a walker's jumps: the effects its WorkerSettings name, played once where it leaves and
// where it lands. One per walker scope; main thread only.
class EffectsController final : public Core::CoreObject
{
public:
    using Dependencies = Engine::DI::Deps<Core::VFX::VFXService, WorkerSettings>;

    // Registers the controller as a singleton of the walker's scope, as itself.
    static void Install(Engine::DI::ContainerBuilder& builder);

    EffectsController(std::shared_ptr<Core::VFX::VFXService> vfxService,
                      std::shared_ptr<WorkerSettings> workerSettings);

    // Starts TeleportFromVFX at `from` and TeleportToVFX at `to`, each only when set, unrotated;
    // neither is waited for, so the jump happens in the same frame.
    void PlayTeleportFX(const Engine::Vector3& from, const Engine::Vector3& to);

private:
    std::shared_ptr<Core::VFX::VFXService> _vfxService;
    std::shared_ptr<WorkerSettings> _workerSettings;
};

}  // namespace Quorvane::Services
