#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/VirtualCamera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/streams/CompositeDisposable.h"

namespace Quorvane::Services
{

class CoreGameCameraService;

// One way of showing the level: which of the level's virtual cameras is live and how it is set up.
// Modes are designer data (the level's default mode, the camera zones' modes); the level camera
// service activates one at a time, the top of its stack or else the default mode. A mode keeps what
// it subscribes to while active in a bag that its deactivation releases. Main thread only.
class GameCameraMode
{
public:
    GameCameraMode() = default;
    GameCameraMode(const GameCameraMode&) = delete;
    GameCameraMode& operator=(const GameCameraMode&) = delete;
    virtual ~GameCameraMode() = default;

    // Takes the virtual camera `cameraService` gives this kind of mode and enables it. The service
    // must outlive the activation (it deactivates its current mode when it is disposed). Overrides
    // call the base first.
    virtual void Activate(CoreGameCameraService& cameraService);
    // Once a frame while current; true asks the service to return to its default mode.
    virtual bool Tick() { return false; }
    // Releases what the activation subscribed to and disables the virtual camera.
    virtual void Deactivate();

    bool IsActive() const { return _isActive; }
    // The virtual camera of the last activation; none before the first.
    Engine::VirtualCamera* GetVirtualCamera() const { return _virtualCamera.Get(); }

protected:
    // Valid only while active.
    CoreGameCameraService& CameraService() const { return *_cameraService; }
    Engine::CompositeDisposable& DisposeOnDeactivate() { return *_disposeOnDeactivate; }

private:
    Engine::Ref<Engine::VirtualCamera> _virtualCamera;
    CoreGameCameraService* _cameraService = nullptr;
    std::unique_ptr<Engine::CompositeDisposable> _disposeOnDeactivate;
    bool _isActive = false;
};

// The whole play field on one screen: the single-screen camera with a lens sized to the screen's
// aspect ratio, sized again on every change of the screen size. Drag is off.
class GameCameraModeSingleScreen final : public GameCameraMode
{
public:
    // Authored; not read.
    Engine::Vector3 CenterPoint;

    // The lens size for a screen of aspect `aspect` (width over height): the world width seen at
    // 4:3 is kept on narrower screens; from 4:3 to 5:3 the size falls linearly from 9.44 to 8; at 5:3
    // and wider it stays 8. The bounds are the single-precision values of 4/3 and 5/3.
    static float OrthographicSizeFor(float aspect);

    void Activate(CoreGameCameraService& cameraService) override;
    // Sizes the lens for the current screen.
    void RecalculateOrthographicSize();
};

// The follow camera keeps `Target` centred. Drag is off.
class GameCameraModeFollow final : public GameCameraMode
{
public:
    // Authored: the object to follow.
    Engine::Ref<Engine::SceneObject> Target;

    void Activate(CoreGameCameraService& cameraService) override;
};

// The spotlight camera keeps `Target` centred. Drag is off.
class GameCameraModeSpotLight final : public GameCameraMode
{
public:
    // Authored: the object to light.
    Engine::Ref<Engine::SceneObject> Target;

    void Activate(CoreGameCameraService& cameraService) override;
};

// The follow camera keeps `Target` centred until the player drags the view away; when the finger
// lifts it follows `Target` again. Drag is on.
class GameCameraModeFreeFollow final : public GameCameraMode
{
public:
    enum class EMode : std::int32_t
    {
        Follow = 0,
        Drag = 1,
    };

    // Authored: the object to follow.
    Engine::Ref<Engine::SceneObject> Target;

    // Subscribes to the drag controller's start, moves and end, enters Follow and turns drag on.
    void Activate(CoreGameCameraService& cameraService) override;
    // Follow: the camera follows `Target` and the drag controller forgets its press. Drag: the
    // camera follows nothing and moves only by the drag's offsets. Only while active.
    void SetMode(EMode mode);
    EMode GetMode() const { return _currentMode; }

private:
    EMode _currentMode = EMode::Follow;
};

}  // namespace Quorvane::Services
