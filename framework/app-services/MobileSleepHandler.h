#pragma once

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/platform/Application.h"
#include "framework/app-services/PauseService.h"
#include "framework/core/CoreObject.h"

namespace Quorvane::Core::Services
{

// Keeps the device screen awake while a core level runs unpaused; while paused, and once the
// level's scope ends, the device's own sleep setting applies again. Belongs to the level scope.
class MobileSleepHandler : public CoreObject
{
public:
    using Dependencies = Engine::DI::Deps<PauseService, Engine::Application>;
    MobileSleepHandler(std::shared_ptr<PauseService> pauseService,
                       std::shared_ptr<Engine::Application> application);

    static void Install(Engine::DI::ContainerBuilder& builder);

    // Follows the pause flag from now on, applying it at once.
    void Initialize() override;
    // Stops following the flag and gives the screen back to the device's setting.
    void Dispose() override;

private:
    void Apply(bool paused);

    std::shared_ptr<PauseService> _pauseService;
    std::shared_ptr<Engine::Application> _application;
};

}  // namespace Quorvane::Core::Services
