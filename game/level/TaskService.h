#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bus/BusOptions.h"
#include "engine/bus/MessageBroker.h"
#include "engine/core/Disposable.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/LazyResolve.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreObject.h"
#include "game/entities/StateRequirements.h"
#include "game/level/ITaskTarget.h"
#include "game/level/PathAviabilityService.h"
#include "game/level/Task.h"
#include "game/level/TaskAddResult.h"
#include "game/level/TaskEvents.h"
#include "game/save/ISceneSerializable.h"

namespace Engine::Data
{
class TypeRegistry;
}

namespace Quorvane::Services
{

class ResourceService;
class SceneSerializationService;
class WorkerService;

// The level's queue of the player's orders. A task is queued for an interactive object when its
// current state's requirements hold; the resources the state asks for are reserved from the
// level's stock at once. Every status of every task is announced on TaskChanged (and OnChanged,
// which marks the level for saving); queueing on TaskAdded and then on the level bus. The
// reservations of unfinished tasks survive an interruption of the level under the key
// "task-service"; the tasks themselves do not.
//
// Needs the path availability, which follows the queue in turn: that service is resolved on first
// use. One per level scope; main thread only.
class TaskService final : public Core::CoreObject, public ISceneSerializable
{
public:
    using Dependencies =
        Engine::DI::Deps<Engine::DI::IObjectResolver, ResourceService, WorkerService,
                         SceneSerializationService, Engine::Data::TypeRegistry,
                         Engine::IPublisher<EventTaskAdded>, Engine::IPublisher<EventTaskRemoved>>;

    // `registry` holds the level types (RegisterLevelTypes) and outlives the service.
    TaskService(Engine::DI::IObjectResolver& resolver, std::shared_ptr<ResourceService> resourceService,
                std::shared_ptr<WorkerService> workerService,
                std::shared_ptr<SceneSerializationService> sceneSerializationService,
                std::shared_ptr<Engine::Data::TypeRegistry> registry,
                std::shared_ptr<Engine::IPublisher<EventTaskAdded>> taskAddedPublisher,
                std::shared_ptr<Engine::IPublisher<EventTaskRemoved>> taskRemovedPublisher);

    // A singleton of `builder`'s scope, as itself and its interfaces, and the brokers of
    // EventTaskAdded and EventTaskRemoved with the scope's bus options.
    static void Install(Engine::DI::ContainerBuilder& builder, const Engine::BusOptions& busOptions);

    // Registers with the scene serialization service at priority 0 until disposal.
    void Initialize() override;
    // Releases the status subscriptions of the queued tasks, then what the base releases.
    void Dispose() override;

    // Queues a task for `target`'s current state. Fails with no failed requirements while a task
    // for `target` is in the queue, whatever its status; with `checkRequirements`, fails with the
    // state's requirements that do not hold, in the state's order, leaving the stock and the queue
    // as they were. Otherwise pulls the sum of the state's resource requirements from the stock
    // (below 0 when the check was skipped), queues the task as Added and last, tells the state
    // (TaskStarted) and announces it (TaskAdded, then EventTaskAdded). Throws
    // NotImplementedException for a requirement of an unknown kind.
    TaskAddResult TryAddTask(ITaskTarget& target, bool checkRequirements);

    // Some task in the queue, of any status until it leaves the queue, is for `target`.
    bool ContainsTaskTarget(const ITaskTarget& target) const;
    // The first such task, or none.
    std::shared_ptr<Task> GetTaskForTarget(const ITaskTarget& target) const;

    // After a task was queued.
    const Engine::IObservable<std::shared_ptr<Task>>& TaskAdded() const { return _taskAdded; }
    // Every status of every queued task, the first Added included.
    const Engine::IObservable<std::shared_ptr<Task>>& TaskChanged() const { return _taskChanged; }
    // After a finished task left the queue.
    const Engine::IObservable<std::shared_ptr<Task>>& TaskRemoved() const { return _taskRemoved; }

    // With every TaskChanged.
    const Engine::IObservable<Engine::Unit>& OnChanged() const override { return _onChanged; }
    std::string Key() const override { return "task-service"; }
    // The sum of the bags reserved by the tasks not finished yet (Added, Waiting, Prepare,
    // Running), in queue order, as a Resources text.
    std::string Serialize() override;
    // Gives the saved reservations back to the stock: the tasks were not saved. Throws
    // InvalidOperationException for a text that holds no bag.
    void Deserialize(const std::string& data) override;

private:
    using Requirement = Entities::StateController::States::IStateRequirement;

    // Throws NotImplementedException for a requirement of no known kind, or none.
    bool CheckRequirement(ITaskTarget& target, const Requirement* requirement);
    PathAviabilityService::EPathAviabilityState GetPathState(ITaskTarget& target);
    // Each task's place in the queue.
    void Renumber();

    Engine::DI::LazyResolve<PathAviabilityService> _pathAviabilityService;
    std::vector<std::shared_ptr<Task>> _queue;
    std::shared_ptr<ResourceService> _resourceService;
    // Of the queued tasks, in queue order.
    std::vector<Engine::DisposablePtr> _statusSubscriptions;
    std::shared_ptr<Engine::IPublisher<EventTaskAdded>> _taskAddedPublisher;
    std::shared_ptr<Engine::IPublisher<EventTaskRemoved>> _taskRemovedPublisher;
    std::shared_ptr<WorkerService> _workerService;
    std::shared_ptr<SceneSerializationService> _sceneSerializationService;
    std::shared_ptr<Engine::Data::TypeRegistry> _registry;
    Engine::Subject<std::shared_ptr<Task>> _taskAdded;
    Engine::Subject<std::shared_ptr<Task>> _taskChanged;
    Engine::Subject<std::shared_ptr<Task>> _taskRemoved;
    Engine::Subject<Engine::Unit> _onChanged;
};

}  // namespace Quorvane::Services
