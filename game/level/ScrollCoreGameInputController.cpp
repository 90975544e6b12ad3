/*
 * Turns raw pointer events into taps, hover changes and camera drags. The press and release
 * handlers only record what happened, in _inputState and _isButtonDown, and LateTick then moves
 * the state on by at most one transition a frame. A press goes from InputStateDownPrepare to
 * either InputStateAction or InputStateMoving, and from there through InputStateFinished to
 * InputStateEmpty. The camera is only read here: a drag is published as offsets on _onCameraDrag,
 * and moving the view is left to the subscribers.
 */
#include "game/level/ScrollCoreGameInputController.h"

#include <cmath>
#include <utility>

#include "engine/Runtime.h"
#include "engine/input/PointerDevice.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/level/CoreGameCameraService.h"

namespace Quorvane::Services
{

ScrollCoreGameInputController::ScrollCoreGameInputController(
    std::shared_ptr<CoreGameCameraService> coreGameCameraService,
    std::shared_ptr<IInputProcessor> inputProcessor, std::shared_ptr<Engine::Application> application,
    Engine::ISubscriber<EventInputDown>& downSubscriber, Engine::ISubscriber<EventInputUp>& upSubscriber,
    Engine::ISubscriber<EventInputOver>& overSubscriber, Engine::ISubscriber<EventInputOut>& outSubscriber)
    : _coreGameCameraService(std::move(coreGameCameraService))
    , _inputProcessor(std::move(inputProcessor))
    , _application(std::move(application))
{
    // The handlers capture a bare `this`, so every subscription is registered for disposal and
    // must not outlive the controller.
    RegisterDisposable(
        downSubscriber.Subscribe([this](const EventInputDown& message) { OnEventInputDown(message); }));
    RegisterDisposable(upSubscriber.Subscribe([this](const EventInputUp&) { OnEventInputUp(); }));
    RegisterDisposable(overSubscriber.Subscribe(
        [this](const EventInputOver& message)
        {
            // The target is a reference that may be empty by now; such a message is skipped and
            // does not deselect anything.
            if (Engine::SceneObject* target = message.Target.Get())
            {
                _inputProcessor->ProcessSelection(*target);
            }
        }));
    RegisterDisposable(
        outSubscriber.Subscribe([this](const EventInputOut&) { _inputProcessor->ProcessDeselection(); }));
}

void ScrollCoreGameInputController::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<ScrollCoreGameInputController>().AsSelf().As<ICameraDragController>();
}

void ScrollCoreGameInputController::OnEventInputDown(const EventInputDown& message)
{
    _isButtonDown = true;
    // Replaces whatever state was there. The pointer position is captured here because both the
    // distance test and the later drag are measured from the press point.
    _inputState = InputStateDownPrepare{message.Target, GetScreenInputPosition(), DragHoldTime};
}

void ScrollCoreGameInputController::OnEventInputUp()
{
    // Lowers the flag and leaves the state to LateTick. A press and release that both arrive
    // before one late step therefore still become a tap: the state is InputStateDownPrepare and
    // the button is already up.
    _isButtonDown = false;
}

// Forgets the press outright: no tap follows, and _onEndDrag is not raised, unlike a release
// during a drag.
void ScrollCoreGameInputController::StopDrag()
{
    _isButtonDown = false;
    _inputState = InputStateEmpty{};
}

void ScrollCoreGameInputController::LateTick()
{
    if (auto* prepare = std::get_if<InputStateDownPrepare>(&_inputState))
    {
        // Tested before time and distance, so a release seen in this step is a tap even if the
        // pointer also jumped far in the same frame. With drag disabled the tap is chosen while
        // the button may still be held.
        if (!_isButtonDown || !_isDragEnabled)
        {
            _inputState = InputStateAction{prepare->Target};
            return;
        }
        // With frames of 0.25 s the timeout goes 0.75, 0.5, 0.25, 0; zero is not yet below zero,
        // so the fifth step starts the drag.
        prepare->Timeout -= Engine::Runtime::Current().GetLoop().Time().DeltaTime;
        const Engine::Vector3 position = GetScreenInputPosition();
        // The axes are tested separately: a move of (15, 15) stays a press although it is about 21
        // pixels long, while (21, 0) starts a drag.
        const bool moved = std::fabs(position.X - prepare->ScreenPoint.X) > DragDistance ||
                           std::fabs(position.Y - prepare->ScreenPoint.Y) > DragDistance;
        if (prepare->Timeout < 0.0f || moved)
        {
            const Engine::Camera* camera = _coreGameCameraService->GetCamera();
            const Engine::Vector3 origin =
                camera != nullptr ? camera->GetTransform().GetPosition() : Engine::Vector3::Zero();
            // The new state is built from `prepare` before it replaces it; after this line
            // `prepare` dangles. It is set before the notification, so a subscriber that calls
            // StopDrag has the last word.
            _inputState = InputStateMoving{prepare->ScreenPoint, origin};
            _onStartDrag.OnNext(Engine::Unit{});
        }
    }
    else if (const auto* action = std::get_if<InputStateAction>(&_inputState))
    {
        // Taken before the call: the processor may start a new press or stop the drag.
        const Engine::Ref<Engine::SceneObject> target = action->Target;
        _inputState = InputStateFinished{};
        _inputProcessor->ProcessAction(GetWorldInputPosition(), target.Get());
    }
    else if (const auto* moving = std::get_if<InputStateMoving>(&_inputState))
    {
        // A copy, because MoveCamera notifies subscribers that may replace _inputState and so
        // destroy what `moving` points to.
        const InputStateMoving drag = *moving;
        MoveCamera(drag.StartPoint, GetScreenInputPosition(), drag.CameraOrigin);
        // The move above also runs on the release frame, so the last pointer position counts. The
        // state is checked again because a drag subscriber may have called StopDrag, which lowers
        // the button flag too; no end is raised then.
        if (!_isButtonDown && std::holds_alternative<InputStateMoving>(_inputState))
        {
            _inputState = InputStateFinished{};
            _onEndDrag.OnNext(Engine::Unit{});
        }
    }
    else if (std::holds_alternative<InputStateFinished>(_inputState))
    {
        // InputStateFinished lasts until the next late step, so GetInputState can show that a tap
        // or drag has just ended.
        _inputState = InputStateEmpty{};
    }
}

Engine::Vector3 ScrollCoreGameInputController::GetScreenInputPosition() const
{
    return Engine::Vector3(Engine::Runtime::Current().GetPointer().GetPosition());
}

Engine::Vector3 ScrollCoreGameInputController::GetWorldInputPosition() const
{
    const Engine::Camera* camera = _coreGameCameraService->GetCamera();
    if (camera == nullptr)
    {
        // Without a camera the result stays in screen pixels, not world units.
        return GetScreenInputPosition();
    }
    return camera->ScreenToWorldPoint(GetScreenInputPosition(),
                                      {_application->GetScreenWidth(), _application->GetScreenHeight()});
}

// Works out where the view's centre belongs from the press point and the camera's position at the
// drag's start, not from the previous frame. Clamping therefore never accumulates: when the
// pointer returns to `start`, the target returns to `origin`, itself clamped.
void ScrollCoreGameInputController::MoveCamera(const Engine::Vector3& start, const Engine::Vector3& current,
                                               const Engine::Vector3& origin)
{
    const Engine::Camera* camera = _coreGameCameraService->GetCamera();
    if (camera == nullptr)
    {
        return;
    }
    const auto screenWidth = static_cast<float>(_application->GetScreenWidth());
    const auto screenHeight = static_cast<float>(_application->GetScreenHeight());
    // The orthographic size is half the view's height. Size 5 on a 1920 x 1080 screen gives a view
    // 10 high and about 17.78 wide, so 192 pixels are about 1.78 world units.
    const float height = 2.0f * camera->GetOrthographicSize();
    const float width = screenWidth / screenHeight * height;

    // Start minus current, so the centre moves against the pointer: dragging right moves the view
    // left and the world appears to follow.
    float x = origin.X + (start.X - current.X) * width / screenWidth;
    float y = origin.Y + (start.Y - current.Y) * height / screenHeight;
    // The left and bottom bounds are tested first, so they win when the view is wider or taller
    // than the world.
    if (x - width / 2.0f < WorldLeft)
    {
        x = width / 2.0f + WorldLeft;
    }
    else if (x + width / 2.0f > WorldRight)
    {
        x = WorldRight - width / 2.0f;
    }
    if (y - height / 2.0f < WorldBottom)
    {
        // A view 10 high keeps its centre between -5 and 5. One 24 high fails this test for a
        // centre at 0 and is put at 2, showing -10 to 14.
        y = height / 2.0f + WorldBottom;
    }
    else if (y + height / 2.0f > WorldTop)
    {
        y = WorldTop - height / 2.0f;
    }
    const Engine::Vector3 now = camera->GetTransform().GetPosition();
    // Sent as the distance from where the camera is now, not as a position; a subscriber adds it
    // to the camera. It is sent on each drag step with a camera, even when the pointer rests.
    _onCameraDrag.OnNext(Engine::Vector2(x - now.X, y - now.Y));
}

}  // namespace Quorvane::Services
