/*
 * Keeps the shake and camera services from the injection and, on each run, starts a shake with the
 * authored time and strength on the transform of the level's camera.
 */
#include "game/entities/StateActionShakeCamera.h"

#include "engine/core/Exceptions.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/SceneObject.h"

namespace Quorvane::Entities::StateController::Actions
{

void StateActionShakeCamera::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &StateActionShakeCamera::StateActionShakeCameraConstruct);
}

void StateActionShakeCamera::StateActionShakeCameraConstruct(
    std::shared_ptr<Services::ShakeService> shakeService,
    std::shared_ptr<Services::CoreGameCameraService> cameraService)
{
    _shakeService = std::move(shakeService);
    _cameraService = std::move(cameraService);
}

void StateActionShakeCamera::Execute(States::IState& /*state*/)
{
    if (_shakeService == nullptr || _cameraService == nullptr)
    {
        throw Engine::InvalidOperationException("The camera shake was not injected");
    }
    // The camera is asked for on each run and not stored, so the shake goes to the one the service
    // gives at that moment.
    Engine::VirtualCamera* camera = _cameraService->GetVirtualCamera();
    if (camera == nullptr)
    {
        throw Engine::InvalidOperationException("The level has no camera to shake");
    }
    // Forget lets go of the pending result, so Execute returns while the shake may still be
    // running.
    _shakeService->Shake(camera->GetTransform(), Time, Intensity).Forget();
}

}  // namespace Quorvane::Entities::StateController::Actions
