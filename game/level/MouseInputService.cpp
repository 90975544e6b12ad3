#include "game/level/MouseInputService.h"

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/di/MessageBrokerRegistration.h"
#include "engine/input/PointerDevice.h"
#include "engine/tasks/LoopAwaitables.h"
#include "framework/app-services/RaycastService.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::Services
{
namespace
{

using Core::Services::IRaycastService;
using Core::Services::RaycastService;

const Engine::PointerDevice& Pointer()
{
    return Engine::Runtime::Current().GetPointer();
}

}  // namespace

MouseInputService::MouseInputService(std::shared_ptr<IRaycastService> raycastService,
                                     std::shared_ptr<Engine::IPublisher<EventInputDown>> downPublisher,
                                     std::shared_ptr<Engine::IPublisher<EventInputUp>> upPublisher,
                                     std::shared_ptr<Engine::IPublisher<EventInputOver>> overPublisher,
                                     std::shared_ptr<Engine::IPublisher<EventInputOut>> outPublisher)
    : _raycastService(std::move(raycastService))
    , _eventInputDownPublisher(std::move(downPublisher))
    , _eventInputUpPublisher(std::move(upPublisher))
    , _eventInputOverPublisher(std::move(overPublisher))
    , _eventInputOutPublisher(std::move(outPublisher))
{
}

void MouseInputService::Install(Engine::DI::ContainerBuilder& builder, const Engine::BusOptions& busOptions,
                                bool includeTriggers)
{
    builder.Register<RaycastService>().AsSelf().As<IRaycastService>().WithParameter(
        RaycastService::Settings{includeTriggers});
    builder.Register<MouseInputService>().AsSelf();
    Engine::DI::RegisterMessageBroker<EventInputDown>(builder, busOptions);
    Engine::DI::RegisterMessageBroker<EventInputUp>(builder, busOptions);
    Engine::DI::RegisterMessageBroker<EventInputOver>(builder, busOptions);
    Engine::DI::RegisterMessageBroker<EventInputOut>(builder, busOptions);
}

void MouseInputService::Tick()
{
    const Engine::PointerDevice& pointer = Pointer();
    if (_lock != 0 && !_lockObject)
    {
        // Its object is gone, so no press could ever end the lock and every press would stay
        // without a target.
        EndLock();
    }

    const Engine::Vector2 position = pointer.GetPosition();
    Engine::SceneObject* hit = _raycastService->CastUI(position);
    if (hit == nullptr)
    {
        hit = _raycastService->CastObject(position);
    }
    const bool pressed = pointer.WasPressedThisFrame();
    if (_lock != 0 && hit != nullptr)
    {
        if (!Core::Extensions::SceneObjectExtensions::HasParent(*hit, *_lockObject))
        {
            hit = nullptr;
        }
        else if (pressed)
        {
            EndLock();
        }
    }
    if (_lock != 0 && !pressed)
    {
        return;
    }

    Engine::SceneObject* previous = _previousObject.Get();
    if (hit != previous)
    {
        if (previous != nullptr)
        {
            _eventInputOutPublisher->Publish({previous});
        }
        if (hit != nullptr)
        {
            _eventInputOverPublisher->Publish({hit});
        }
    }
    if (pressed)
    {
        _eventInputDownPublisher->Publish({hit});
    }
    if (pointer.WasReleasedThisFrame())
    {
        _eventInputUpPublisher->Publish({});
    }
    _previousObject = hit;
}

Engine::Task<void> MouseInputService::LockUntilClick(Engine::SceneObject& target,
                                                     Engine::CancellationToken token)
{
    _lockObject = &target;
    const std::uint64_t lock = ++_lastLock;
    _lock = lock;
    // The hovered object loses its hover; it stays the last object seen, so the press that ends
    // the lock compares with it.
    if (Engine::SceneObject* hovered = _previousObject.Get())
    {
        _eventInputOutPublisher->Publish({hovered});
    }
    return Run([this, lock](Engine::CancellationToken runToken) { return AwaitUnlock(lock, runToken); },
               std::move(token));
}

Engine::Task<void> MouseInputService::WaitUntilClick(Engine::CancellationToken token)
{
    return Run([](Engine::CancellationToken runToken) { return AwaitNextPress(runToken); }, std::move(token));
}

Engine::Task<void> MouseInputService::AwaitUnlock(std::uint64_t lock, Engine::CancellationToken token)
{
    try
    {
        co_await Engine::WaitUntil([this] { return _lock == 0; }, token);
    }
    catch (const Engine::OperationCanceledException&)
    {
        // A lock left behind by a caller that went away (a tutorial window closed before its
        // press) would leave every later press without a target.
        if (_lock == lock)
        {
            EndLock();
        }
        throw;
    }
}

Engine::Task<void> MouseInputService::AwaitNextPress(Engine::CancellationToken token)
{
    const Engine::PointerDevice& pointer = Pointer();
    // The loop's waits first look at the frame after the call, so the call's own frame is read
    // here: only a press of that frame is skipped, never one of the frame right after it.
    if (pointer.WasPressedThisFrame())
    {
        co_await Engine::WaitUntil([&pointer] { return !pointer.WasPressedThisFrame(); }, token);
    }
    co_await Engine::WaitUntil([&pointer] { return pointer.WasPressedThisFrame(); }, token);
}

void MouseInputService::EndLock()
{
    _lock = 0;
    _lockObject.Reset();
}

}  // namespace Quorvane::Services
