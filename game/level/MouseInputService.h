#pragma once

#include <cstdint>
#include <memory>

#include "engine/bus/BusOptions.h"
#include "engine/bus/MessageBroker.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreObject.h"
#include "game/level/InputEvents.h"

namespace Quorvane::Core::Services
{
class IRaycastService;
}

namespace Quorvane::Services
{

// The pointer of a scope that handles taps: the runtime's primary pointer turned into the four
// messages of InputEvents.h on the scope's bus. Each tick it asks what lies under the pointer,
// interface elements first and world objects only where the interface has nothing, and compares
// the answer with the last tick's. Whatever reacts to taps listens to these messages rather than
// reading the pointer itself.
//
// The input can be locked to one object (a tutorial step): while locked, hovering publishes
// nothing and a press counts only on a strict descendant of that object, which ends the lock;
// a press anywhere else is published without a target. One instance per scope that installs it;
// main thread only, and its waits resume on the frame loop.
class MouseInputService final : public Core::CoreObject, public Engine::DI::ITickable
{
public:
    using Dependencies =
        Engine::DI::Deps<Core::Services::IRaycastService, Engine::IPublisher<EventInputDown>,
                         Engine::IPublisher<EventInputUp>, Engine::IPublisher<EventInputOver>,
                         Engine::IPublisher<EventInputOut>>;
    MouseInputService(std::shared_ptr<Core::Services::IRaycastService> raycastService,
                      std::shared_ptr<Engine::IPublisher<EventInputDown>> downPublisher,
                      std::shared_ptr<Engine::IPublisher<EventInputUp>> upPublisher,
                      std::shared_ptr<Engine::IPublisher<EventInputOver>> overPublisher,
                      std::shared_ptr<Engine::IPublisher<EventInputOut>> outPublisher);

    // Singletons of `builder`'s scope, in this order: the framework's RaycastService as itself and
    // as its interface, picking trigger colliders only with `includeTriggers` (the mini-game);
    // this service as itself and its interfaces; the brokers of EventInputDown, EventInputUp,
    // EventInputOver and EventInputOut with the scope's bus options.
    static void Install(Engine::DI::ContainerBuilder& builder, const Engine::BusOptions& busOptions,
                        bool includeTriggers);

    // Once per frame, in the per-frame update, so that every late update of the frame hears the
    // frame's messages. In one tick Out comes before Over, Over before Down and Down before Up.
    void Tick() override;

    // Locks the input to the children of `target` and completes at the first press on one of them,
    // or at the first tick after `target` was destroyed. The object hovered now gets its Out at
    // once. A later call replaces the lock; this task then completes when that lock ends.
    // Cancelling `token` ends the wait, and the lock too while it is still the one this call set.
    Engine::Task<void> LockUntilClick(Engine::SceneObject& target, Engine::CancellationToken token);

    // Completes at the first press that begins after the frame of the call.
    Engine::Task<void> WaitUntilClick(Engine::CancellationToken token);

private:
    Engine::Task<void> AwaitUnlock(std::uint64_t lock, Engine::CancellationToken token);
    static Engine::Task<void> AwaitNextPress(Engine::CancellationToken token);
    void EndLock();

    std::shared_ptr<Core::Services::IRaycastService> _raycastService;
    std::shared_ptr<Engine::IPublisher<EventInputDown>> _eventInputDownPublisher;
    std::shared_ptr<Engine::IPublisher<EventInputUp>> _eventInputUpPublisher;
    std::shared_ptr<Engine::IPublisher<EventInputOver>> _eventInputOverPublisher;
    std::shared_ptr<Engine::IPublisher<EventInputOut>> _eventInputOutPublisher;
    Engine::Ref<Engine::SceneObject> _lockObject;
    // The call whose lock is set, 0 when the input is free. Kept apart from _lockObject, which
    // reads none once its object is destroyed, so that the tick ends such a lock.
    std::uint64_t _lock = 0;
    std::uint64_t _lastLock = 0;
    Engine::Ref<Engine::SceneObject> _previousObject;
};

}  // namespace Quorvane::Services
