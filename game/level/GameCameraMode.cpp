/*
 * Switches the level between camera modes: an activation takes a virtual camera from the camera
 * service, enables it and decides what moves it. The base activation runs first in each override,
 * because it makes the subscription bag, the service pointer and the active flag that later steps
 * rely on. Signals from the screen or the drag controller then adjust the camera until
 * deactivation drops them. Where there is no drag controller or virtual camera, the steps that
 * need one are skipped.
 */
#include "game/level/GameCameraMode.h"

#include "engine/scene/Transform.h"
#include "game/level/CoreGameCameraService.h"

namespace Quorvane::Services
{
namespace
{

// Drag on or off, where the level has a drag controller.
void SetDragEnabled(CoreGameCameraService& cameraService, bool enabled)
{
    if (ICameraDragController* controller = cameraService.GetController())
    {
        controller->SetDragEnabled(enabled);
    }
}

// Points `camera` at `target`'s transform, or at nothing.
void Follow(Engine::VirtualCamera* camera, Engine::SceneObject* target)
{
    if (camera != nullptr)
    {
        camera->SetFollow(target != nullptr ? &target->GetTransform() : nullptr);
    }
}

}  // namespace

void GameCameraMode::Activate(CoreGameCameraService& cameraService)
{
    _disposeOnDeactivate = std::make_unique<Engine::CompositeDisposable>();
    _cameraService = &cameraService;
    _virtualCamera = cameraService.GetCameraForGameMode(this);
    if (Engine::VirtualCamera* camera = _virtualCamera.Get())
    {
        camera->SetEnabled(true);
    }
    _isActive = true;
}

void GameCameraMode::Deactivate()
{
    // Subscriptions are released while the service pointer still stands, since a handler running
    // after it is cleared would reach a null service through CameraService.
    if (_disposeOnDeactivate != nullptr)
    {
        _disposeOnDeactivate->Dispose();
        _disposeOnDeactivate.reset();
    }
    if (Engine::VirtualCamera* camera = _virtualCamera.Get())
    {
        camera->SetEnabled(false);
    }
    _cameraService = nullptr;
    _isActive = false;
}

float GameCameraModeSingleScreen::OrthographicSizeFor(float aspect)
{
    constexpr float FourThirds = 4.0f / 3.0f;
    constexpr float FiveThirds = 5.0f / 3.0f;
    constexpr float SizeAtFourThirds = 9.44f;
    constexpr float SizeAtFiveThirds = 8.0f;
    if (aspect < FourThirds)
    {
        return FourThirds / aspect * SizeAtFourThirds;
    }
    if (aspect < FiveThirds)
    {
        const float t = (aspect - FourThirds) / (FiveThirds - FourThirds);
        return SizeAtFourThirds - (SizeAtFourThirds - SizeAtFiveThirds) * t;
    }
    return SizeAtFiveThirds;
}

void GameCameraModeSingleScreen::Activate(CoreGameCameraService& cameraService)
{
    GameCameraMode::Activate(cameraService);
    SetDragEnabled(cameraService, false);
    DisposeOnDeactivate().Add(cameraService.GetScreenService().OnScreenSizeChanged().Subscribe(
        [this](const Core::Services::ScreenService::Unit&) { RecalculateOrthographicSize(); }));
    RecalculateOrthographicSize();
}

void GameCameraModeSingleScreen::RecalculateOrthographicSize()
{
    // This can be called outside an activation, when CameraService has no service to return, hence
    // the active check.
    if (Engine::VirtualCamera* camera = GetVirtualCamera(); camera != nullptr && IsActive())
    {
        camera->SetOrthographicSize(OrthographicSizeFor(CameraService().GetScreenAspect()));
    }
}

void GameCameraModeFollow::Activate(CoreGameCameraService& cameraService)
{
    GameCameraMode::Activate(cameraService);
    // Target is read once here; an object assigned to it later is followed only from the next
    // activation.
    Follow(GetVirtualCamera(), Target.Get());
    SetDragEnabled(cameraService, false);
}

void GameCameraModeSpotLight::Activate(CoreGameCameraService& cameraService)
{
    GameCameraMode::Activate(cameraService);
    Follow(GetVirtualCamera(), Target.Get());
    SetDragEnabled(cameraService, false);
}

void GameCameraModeFreeFollow::Activate(CoreGameCameraService& cameraService)
{
    GameCameraMode::Activate(cameraService);
    if (ICameraDragController* controller = cameraService.GetController())
    {
        Engine::CompositeDisposable& bag = DisposeOnDeactivate();
        bag.Add(controller->OnStartDrag().Subscribe(
            [this](const Engine::Unit&)
            {
                if (_currentMode == EMode::Follow)
                {
                    SetMode(EMode::Drag);
                }
            }));
        bag.Add(controller->OnCameraDrag().Subscribe(
            [this](const Engine::Vector2& delta)
            {
                if (Engine::VirtualCamera* camera = GetVirtualCamera())
                {
                    Engine::Transform& transform = camera->GetTransform();
                    transform.SetPosition(transform.GetPosition() + Engine::Vector3{delta.X, delta.Y, 0.0f});
                }
            }));
        bag.Add(controller->OnEndDrag().Subscribe(
            [this](const Engine::Unit&)
            {
                if (_currentMode == EMode::Drag)
                {
                    SetMode(EMode::Follow);
                }
            }));
    }
    // Deactivation leaves the mode as it was, so one left in Drag is reset here. The base has
    // already set the active flag, so this also stops the controller's drag before dragging is
    // enabled.
    SetMode(EMode::Follow);
    SetDragEnabled(cameraService, true);
}

void GameCameraModeFreeFollow::SetMode(EMode mode)
{
    // Set before StopDrag, so that an end signal raised inside that call would find Follow and not
    // enter here again.
    _currentMode = mode;
    Follow(GetVirtualCamera(), mode == EMode::Follow ? Target.Get() : nullptr);
    if (mode == EMode::Follow && IsActive())
    {
        if (ICameraDragController* controller = CameraService().GetController())
        {
            controller->StopDrag();
        }
    }
}

}  // namespace Quorvane::Services
