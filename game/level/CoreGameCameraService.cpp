/*
 * Decides which camera mode drives the level's view and reports when the view moves. PushMode and
 * PopMode keep a stack whose front is the wanted mode, with the default mode standing in when it
 * is empty. Both go through SetMode, which deactivates the old mode before activating the new one.
 * LateTick ticks the current mode, returns to the default when that mode finishes, then compares
 * the main camera with the last reported values and emits a change.
 */
#include "game/level/CoreGameCameraService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/scene/Transform.h"

namespace Quorvane::Services
{
namespace
{

// The smallest change the report tells: the smallest positive float, so any movement counts.
constexpr float ChangeThreshold = std::numeric_limits<float>::denorm_min();

void RequireCamera(const Engine::Ref<Engine::VirtualCamera>& camera, const char* field)
{
    if (!camera)
    {
        throw Engine::InvalidOperationException(std::string("The level camera's ") + field + " is not set");
    }
}

bool Differs(float last, float now)
{
    return std::fabs(last - now) > ChangeThreshold;
}

}  // namespace

CoreGameCameraService::CoreGameCameraService(const Settings& settings,
                                             std::shared_ptr<Engine::Application> application,
                                             Engine::DI::IObjectResolver& resolver)
    : _settings(settings)
    , _application(std::move(application))
    , _camera(Engine::Camera::Main())
    , _resolver(resolver.weak_from_this())
    , _screenService(resolver)
{
    if (!_camera)
    {
        throw Engine::InvalidOperationException("The level has no main camera");
    }
}

void CoreGameCameraService::Install(Engine::DI::ContainerBuilder& builder, const Settings& settings)
{
    // Checked at installation, so an unset camera or default mode stops the setup before the
    // service is registered.
    RequireCamera(settings.SingleScreenCamera, "SingleScreenCamera");
    RequireCamera(settings.FollowCamera, "FollowCamera");
    RequireCamera(settings.SpotlightCamera, "SpotlightCamera");
    if (settings.DefaultMode == nullptr)
    {
        throw Engine::InvalidOperationException("The level camera's DefaultMode is not set");
    }
    builder.Register<CoreGameCameraService>().AsSelf().WithParameter(settings);
}

void CoreGameCameraService::Initialize()
{
    for (const Engine::Ref<Engine::VirtualCamera>* camera :
         {&_settings.FollowCamera, &_settings.SingleScreenCamera, &_settings.SpotlightCamera})
    {
        if (Engine::VirtualCamera* live = camera->Get())
        {
            live->SetEnabled(false);
        }
    }
    // Follows the loop because a camera enabled by the mode's activation would otherwise be
    // switched off again.
    SetMode(_settings.DefaultMode);
}

void CoreGameCameraService::LateTick()
{
    if (_currentMode != nullptr && _currentMode->Tick())
    {
        SetMode(_settings.DefaultMode);
    }
    const Engine::Camera* camera = _camera.Get();
    if (camera == nullptr)
    {
        return;
    }
    const Engine::Vector3 position = camera->GetTransform().GetPosition();
    const float size = camera->GetOrthographicSize();
    // Only X, Y and the orthographic size count; a move along Z alone reports nothing. The values
    // are stored before the emission, so the next frame is compared with the last ones reported.
    if (Differs(_x, position.X) || Differs(_y, position.Y) || Differs(_size, size))
    {
        _x = position.X;
        _y = position.Y;
        _size = size;
        _onChanged.OnNext(Engine::Unit{});
    }
}

void CoreGameCameraService::Dispose()
{
    // Done directly, as SetMode returns early once disposal is requested.
    if (_currentMode != nullptr && _currentMode->IsActive())
    {
        _currentMode->Deactivate();
    }
    _currentMode = nullptr;
    CoreObject::Dispose();
}

// Both follow modes share one camera. A null mode fails each cast and, like the remaining kinds,
// gets the single-screen camera.
Engine::VirtualCamera* CoreGameCameraService::GetCameraForGameMode(const GameCameraMode* mode) const
{
    if (dynamic_cast<const GameCameraModeFollow*>(mode) != nullptr ||
        dynamic_cast<const GameCameraModeFreeFollow*>(mode) != nullptr)
    {
        return _settings.FollowCamera.Get();
    }
    if (dynamic_cast<const GameCameraModeSpotLight*>(mode) != nullptr)
    {
        return _settings.SpotlightCamera.Get();
    }
    return _settings.SingleScreenCamera.Get();
}

void CoreGameCameraService::PushMode(const std::shared_ptr<GameCameraMode>& mode)
{
    _cameraStack.insert(_cameraStack.begin(), mode);
    SetMode(mode);
}

void CoreGameCameraService::PopMode(const GameCameraMode* mode)
{
    // Removes every entry of the mode, wherever it lies. After pushing A then B, popping A leaves
    // B in front, and SetMode restarts B.
    std::erase_if(_cameraStack,
                  [mode](const std::shared_ptr<GameCameraMode>& entry) { return entry.get() == mode; });
    SetMode(_cameraStack.empty() ? _settings.DefaultMode : _cameraStack.front());
}

void CoreGameCameraService::SetMode(const std::shared_ptr<GameCameraMode>& mode)
{
    // The level is going: zones switched off during its teardown activate nothing.
    if (IsDisposeCancellationRequested())
    {
        return;
    }
    if (_currentMode != nullptr && _currentMode->IsActive())
    {
        _currentMode->Deactivate();
    }
    // Assigned before Activate, so a call back into the service during activation already sees the
    // new mode.
    _currentMode = mode;
    if (_currentMode != nullptr)
    {
        _currentMode->Activate(*this);
    }
}

ICameraDragController* CoreGameCameraService::GetController()
{
    // The weak pointer caches without owning; once it expires, the next call resolves again. The
    // result can be null, and the caller does not own it.
    if (auto controller = _scrollCoreGameInputController.lock())
    {
        return controller.get();
    }
    // Resolved here rather than at construction: the drag controller is built before this service
    // and asks for it.
    const auto resolver = _resolver.lock();
    auto controller = resolver != nullptr ? resolver->TryResolve<ICameraDragController>() : nullptr;
    _scrollCoreGameInputController = controller;
    return controller.get();
}

float CoreGameCameraService::GetScreenAspect() const
{
    // In whole numbers 1920 / 1080 would be 1; the casts make it about 1.78.
    return static_cast<float>(_application->GetScreenWidth()) /
           static_cast<float>(_application->GetScreenHeight());
}

}  // namespace Quorvane::Services
