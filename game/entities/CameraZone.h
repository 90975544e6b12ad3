#pragma once

#include <cstdint>
#include <memory>

#include "engine/di/IInjectable.h"
#include "framework/core/IAutoInject.h"
#include "game/entities/TriggerZone.h"
#include "game/level/GameCameraMode.h"

namespace Quorvane::Services
{
class CoreGameCameraService;
}

namespace Quorvane::Entities
{

// A trigger zone that puts its camera mode on the level camera's stack while active and takes it
// off again when it becomes inactive. In Timeout mode the zone switches its own object off for good
// once Timeout seconds of frames have passed since its first entry, whether or not the activator is
// still inside (taking its mode off if it is). Injected by the level scope's scene injector; a zone
// not injected changes no camera. Main thread only.
class CameraZone final : public TriggerZone, public Core::IAutoInject, public Engine::DI::IInjectable
{
public:
    enum class EMode : std::int32_t
    {
        Static = 0,
        Timeout = 1,
    };

    // Authored.
    std::shared_ptr<Services::GameCameraMode> Mode;
    EMode ActivateMode = EMode::Static;
    // Seconds, read only in Timeout mode; counts down once the zone was entered.
    float Timeout = 0.0f;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void CameraZoneConstruct(std::shared_ptr<Services::CoreGameCameraService> cameraService);

    void Update() override;

protected:
    void Activate() override;
    void Deactivate() override;

private:
    std::weak_ptr<Services::CoreGameCameraService> _cameraService;
};

}  // namespace Quorvane::Entities
