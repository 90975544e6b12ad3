#pragma once

#include <memory>

#include "engine/bus/MessageBroker.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreObject.h"
#include "game/level/ICameraDragController.h"
#include "game/level/IInputProcessor.h"
#include "game/level/InputEvents.h"
#include "game/level/InputState.h"

namespace Quorvane::Services
{

class CoreGameCameraService;

// Tells the level's taps from its drags. A press becomes a tap at once while drag is off; while it
// is on (the free-follow camera), a press released within a second and 20 pixels is a tap, and one
// held longer or moved further drags the view, clamped to the level's world bounds. A tap goes to
// the input processor in the late step of the frame after its release (after its press while drag
// is off), at that frame's pointer position and with the object that was under the pointer at the
// press; a drag never taps. Hovering goes to the processor as it happens.
//
// One instance per level scope; its pointer subscriptions end with its dispose. Main thread only.
class ScrollCoreGameInputController final : public Core::CoreObject,
                                            public Engine::DI::ILateTickable,
                                            public ICameraDragController
{
public:
    // The world rectangle the view may show while dragged.
    static constexpr float WorldLeft = -20.0f;
    static constexpr float WorldRight = 40.0f;
    static constexpr float WorldBottom = -10.0f;
    static constexpr float WorldTop = 10.0f;
    // A press moved further than this on screen, in x or y, becomes a drag.
    static constexpr float DragDistance = 20.0f;
    // A press held longer than this, in seconds, becomes a drag.
    static constexpr float DragHoldTime = 1.0f;

    using Dependencies =
        Engine::DI::Deps<CoreGameCameraService, IInputProcessor, Engine::Application,
                         Engine::ISubscriber<EventInputDown>, Engine::ISubscriber<EventInputUp>,
                         Engine::ISubscriber<EventInputOver>, Engine::ISubscriber<EventInputOut>>;
    ScrollCoreGameInputController(std::shared_ptr<CoreGameCameraService> coreGameCameraService,
                                  std::shared_ptr<IInputProcessor> inputProcessor,
                                  std::shared_ptr<Engine::Application> application,
                                  Engine::ISubscriber<EventInputDown>& downSubscriber,
                                  Engine::ISubscriber<EventInputUp>& upSubscriber,
                                  Engine::ISubscriber<EventInputOver>& overSubscriber,
                                  Engine::ISubscriber<EventInputOut>& outSubscriber);

    // A singleton of `builder`'s scope, as itself and as the camera's drag controller.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // The step of the current press, after every per-frame update of the frame.
    void LateTick() override;

    void SetDragEnabled(bool enabled) override { _isDragEnabled = enabled; }
    void StopDrag() override;

    // The pointer's screen position now, in pixels from the bottom-left (z 0).
    Engine::Vector3 GetScreenInputPosition() const;
    // The world point under the pointer, through the level camera.
    Engine::Vector3 GetWorldInputPosition() const;

    const InputState& GetInputState() const { return _inputState; }

    const Engine::IObservable<Engine::Unit>& OnStartDrag() const override { return _onStartDrag; }
    const Engine::IObservable<Engine::Vector2>& OnCameraDrag() const override { return _onCameraDrag; }
    const Engine::IObservable<Engine::Unit>& OnEndDrag() const override { return _onEndDrag; }

private:
    void OnEventInputDown(const EventInputDown& message);
    void OnEventInputUp();
    // Moves the view so that the world follows the finger from `start` to `current`.
    void MoveCamera(const Engine::Vector3& start, const Engine::Vector3& current,
                    const Engine::Vector3& origin);

    std::shared_ptr<CoreGameCameraService> _coreGameCameraService;
    std::shared_ptr<IInputProcessor> _inputProcessor;
    std::shared_ptr<Engine::Application> _application;
    InputState _inputState = InputStateEmpty{};
    bool _isButtonDown = false;
    bool _isDragEnabled = false;
    Engine::Subject<Engine::Unit> _onStartDrag;
    Engine::Subject<Engine::Vector2> _onCameraDrag;
    Engine::Subject<Engine::Unit> _onEndDrag;
};

}  // namespace Quorvane::Services
