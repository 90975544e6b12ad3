#pragma once

#include <memory>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/IObjectResolver.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Ref.h"
#include "engine/streams/Subject.h"
#include "framework/app-services/ScreenService.h"
#include "framework/core/CoreObject.h"
#include "framework/core/LazyResolve.h"
#include "game/level/GameCameraMode.h"
#include "game/level/ICameraDragController.h"

namespace Quorvane::Services
{

// The level camera: the scene's main camera follows whichever of the level's three virtual cameras
// is enabled (the camera brain on the main camera moves it there in the late update), and this
// service chooses it through a stack of camera modes over the level's default mode. It tells the
// level's overlays when the main camera moved or zoomed and gives every screen conversion of the
// level its camera.
//
// Frame: the change report runs on the late tick, after the brain has placed the main camera for
// the frame, so OnChanged fires in the very frame the main camera moved or zoomed and an overlay
// placed on it matches the picture of that frame. A mode switch, or a drag or shake of a virtual
// camera after the brain's late update, reaches the main camera in the next frame and is reported
// then. One instance per level scope; main thread only.
class CoreGameCameraService final : public Core::CoreObject, public Engine::DI::ILateTickable
{
public:
    // Authored per level.
    struct Settings
    {
        Engine::Ref<Engine::VirtualCamera> SingleScreenCamera;
        Engine::Ref<Engine::VirtualCamera> FollowCamera;
        Engine::Ref<Engine::VirtualCamera> SpotlightCamera;
        // Active whenever the stack is empty.
        std::shared_ptr<GameCameraMode> DefaultMode;
    };

    using Dependencies = Engine::DI::Deps<Settings, Engine::Application, Engine::DI::IObjectResolver>;
    // Takes the scene's main camera, which must be live when the level scope builds (a level scene
    // lists it before the scope's object, as its roots wake in order). Throws
    // InvalidOperationException when there is none.
    CoreGameCameraService(const Settings& settings, std::shared_ptr<Engine::Application> application,
                          Engine::DI::IObjectResolver& resolver);

    // A singleton of `builder`'s scope, as itself and its interfaces, with `settings` bound. Throws
    // InvalidOperationException naming the first virtual camera or the default mode that `settings`
    // lacks.
    static void Install(Engine::DI::ContainerBuilder& builder, const Settings& settings);

    // Disables the three virtual cameras and activates the default mode.
    void Initialize() override;
    // Lets the current mode tick, then reports a change of the main camera's x, y or size.
    void LateTick() override;
    // Deactivates the current mode and forgets it; the stack keeps its entries.
    void Dispose() override;

    // The scene's main camera; null once it is destroyed.
    Engine::Camera* GetCamera() const { return _camera.Get(); }
    // The virtual camera of the current mode (of the single-screen kind when there is none).
    Engine::VirtualCamera* GetVirtualCamera() const { return GetCameraForGameMode(_currentMode.get()); }
    // The follow camera for a follow or free-follow mode, the spotlight camera for a spotlight mode,
    // the single-screen camera for any other mode or none.
    Engine::VirtualCamera* GetCameraForGameMode(const GameCameraMode* mode) const;

    // Puts `mode` on top of the stack and makes it current. Pushing one mode twice makes two entries.
    void PushMode(const std::shared_ptr<GameCameraMode>& mode);
    // Removes every entry of `mode`, then makes the top current (the default mode when the stack is
    // empty); the top is activated again even when `mode` was not on top or not on the stack.
    void PopMode(const GameCameraMode* mode);
    // Deactivates the current mode when active, then activates `mode` (again, if it was current).
    // Does nothing once the service is disposed.
    void SetMode(const std::shared_ptr<GameCameraMode>& mode);
    const std::shared_ptr<GameCameraMode>& GetCurrentMode() const { return _currentMode; }
    // Top first.
    const std::vector<std::shared_ptr<GameCameraMode>>& GetStack() const { return _cameraStack; }

    // The level's drag controller, found on first use; null while the level has none.
    ICameraDragController* GetController();
    Core::Services::ScreenService& GetScreenService() const { return *_screenService.Value(); }
    // The screen's width over its height.
    float GetScreenAspect() const;

    // Fires in each frame in which the main camera moved or zoomed.
    const Engine::IObservable<Engine::Unit>& OnChanged() const { return _onChanged; }

private:
    Settings _settings;
    std::shared_ptr<Engine::Application> _application;
    Engine::Ref<Engine::Camera> _camera;
    std::weak_ptr<Engine::DI::IObjectResolver> _resolver;
    std::weak_ptr<ICameraDragController> _scrollCoreGameInputController;
    Core::LazyResolve<Core::Services::ScreenService> _screenService;
    std::shared_ptr<GameCameraMode> _currentMode;
    std::vector<std::shared_ptr<GameCameraMode>> _cameraStack;
    Engine::Subject<Engine::Unit> _onChanged;
    float _x = 0.0f;
    float _y = 0.0f;
    float _size = 0.0f;
};

}  // namespace Quorvane::Services
