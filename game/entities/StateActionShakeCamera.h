#pragma once

#include <memory>

#include "game/entities/StateActionBase.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/ShakeService.h"

namespace Quorvane::Entities::StateController::Actions
{

// Shakes the level's current camera; the shake is not awaited.
class StateActionShakeCamera final : public StateActionBase
{
public:
    // Authored: the seconds and the strength of the shake.
    float Time = 0.5f;
    float Intensity = 0.4f;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void StateActionShakeCameraConstruct(std::shared_ptr<Services::ShakeService> shakeService,
                                         std::shared_ptr<Services::CoreGameCameraService> cameraService);

    // Throws InvalidOperationException before the injection and while the level has no camera.
    void Execute(States::IState& state) override;

private:
    std::shared_ptr<Services::ShakeService> _shakeService;
    std::shared_ptr<Services::CoreGameCameraService> _cameraService;
};

}  // namespace Quorvane::Entities::StateController::Actions
