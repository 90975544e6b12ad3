#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bus/BusOptions.h"
#include "engine/bus/MessageBroker.h"
#include "engine/core/Disposable.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/LazyResolve.h"
#include "engine/math/Vector3.h"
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

namespace Quorvane::Entities
{
class LevelContextService;
}

namespace Quorvane::UI::CoreGame
{
class UIErrorTaskDrawer;
class UIIconOverObjectService;
}  // namespace Quorvane::UI::CoreGame

namespace Quorvane::Services
{

class ResourceService;
class SceneSerializationService;
class WorkerService;

// The level's queue of the player's orders: it decides what can be done, reserves what it costs
// and picks who does it. A task is queued for an interactive object when its current state's
// requirements hold, and the resources the state asks for are reserved from the level's stock at
// once. Each frame, in every state of the level (paused too), the queue moves its tasks on: new
// tasks wait; a waiting task whose object is reachable without blockers gets the nearest free
// workers of the kind its object's current state asks for (or, asking for none, completes a
// second later); finished tasks leave the queue; a waiting task whose object became unreachable
// is cancelled. A cancel gives the reservation back.
//
// Every status of every task is announced on TaskChanged (and OnChanged, which marks the level for
// saving); queueing and leaving also on the level bus. The reservations of unfinished tasks
// survive an interruption of the level under the key "task-service"; the tasks do not.
//
// Needs the path availability, which follows the queue in turn: that service is resolved on first
// use. One per level scope; main thread only.
class TaskService final : public Core::CoreObject, public Engine::DI::ITickable, public ISceneSerializable
{
public:
    static constexpr const char* CancelIconAddress =
        "Assets/Game/Packs/RuntimeResources/OtherIcons/cancel_task.png";

    using Dependencies =
        Engine::DI::Deps<Engine::DI::IObjectResolver, ResourceService, Engine::IPublisher<EventTaskAdded>,
                         Engine::IPublisher<EventTaskRemoved>, WorkerService, SceneSerializationService,
                         Entities::LevelContextService, UI::CoreGame::UIIconOverObjectService,
                         UI::CoreGame::UIErrorTaskDrawer, Engine::Data::TypeRegistry>;

    // `registry` holds the level types (RegisterLevelTypes) and outlives the service.
    TaskService(Engine::DI::IObjectResolver& resolver, std::shared_ptr<ResourceService> resourceService,
                std::shared_ptr<Engine::IPublisher<EventTaskAdded>> taskAddedPublisher,
                std::shared_ptr<Engine::IPublisher<EventTaskRemoved>> taskRemovedPublisher,
                std::shared_ptr<WorkerService> workerService,
                std::shared_ptr<SceneSerializationService> sceneSerializationService,
                std::shared_ptr<Entities::LevelContextService> levelContextService,
                std::shared_ptr<UI::CoreGame::UIIconOverObjectService> iconOverObjectService,
                std::shared_ptr<UI::CoreGame::UIErrorTaskDrawer> errorTaskDrawer,
                std::shared_ptr<Engine::Data::TypeRegistry> registry);

    // A singleton of `builder`'s scope, as itself and its interfaces, and the brokers of
    // EventTaskAdded and EventTaskRemoved with the scope's bus options.
    static void Install(Engine::DI::ContainerBuilder& builder, const Engine::BusOptions& busOptions);

    // Registers with the scene serialization service at priority 0 and follows the path
    // availability's Changed, both until disposal.
    void Initialize() override;
    // Releases the status subscriptions of the queued tasks, then what the base releases; a
    // worker-less task's completion still pending then never comes.
    void Dispose() override;

    // Once per frame, whatever the level's state: Added tasks become Waiting; Waiting tasks whose
    // object reads Direct get their workers; Completed and Failed tasks leave the queue (TaskRemoved,
    // EventTaskRemoved), the rest renumbered; Waiting tasks whose object reads Blocked are cancelled.
    void Tick() override;

    // Queues a task for `target`'s current state. Fails with no failed requirements while a task
    // for `target` is in the queue, whatever its status; with `checkRequirements`, fails with the
    // state's requirements that do not hold, in the state's order, leaving the stock and the queue
    // as they were. Otherwise pulls the sum of the state's resource requirements from the stock
    // (below 0 when the check was skipped), queues the task as Added and last, tells the state
    // (TaskStarted) and announces it (TaskAdded, then EventTaskAdded). Throws
    // NotImplementedException for a requirement of an unknown kind.
    TaskAddResult TryAddTask(ITaskTarget& target, bool checkRequirements);
    // A task not Running, Completed or Failed gives its reservation back to the stock, its workers
    // (each under the cancel icon) drop it, and it becomes Failed (TaskCancelled); it leaves the
    // queue at the next tick. Otherwise nothing happens. Throws ArgumentNullException for none.
    void TryCancelTask(const std::shared_ptr<Task>& task);

    // Some task in the queue, of any status until it leaves the queue, is for `target`.
    bool ContainsTaskTarget(const ITaskTarget& target) const;
    // The first such task, or none.
    std::shared_ptr<Task> GetTaskForTarget(const ITaskTarget& target) const;

    // Sends the free standard worker nearest to `point` in the x-y plane (the first registered
    // among equals) to walk there; false when none is free or no path leads there.
    bool TryAddFreeMovementTask(const Engine::Vector3& point);

    // After a task was queued.
    const Engine::IObservable<std::shared_ptr<Task>>& TaskAdded() const { return _taskAdded; }
    // After a task was cancelled.
    const Engine::IObservable<std::shared_ptr<Task>>& TaskCancelled() const { return _taskCancelled; }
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

    struct QueuedTask
    {
        std::shared_ptr<Services::Task> Task;
        Engine::DisposablePtr StatusSubscription;
    };

    // Throws NotImplementedException for a requirement of no known kind, or none.
    bool CheckRequirement(ITaskTarget& target, const Requirement* requirement);
    // Blocked for a task whose object is gone.
    PathAviabilityService::EPathAviabilityState GetPathState(const Task& task);
    PathAviabilityService::EPathAviabilityState GetPathState(ITaskTarget& target);
    // Phase 2 for one task.
    void AssignWorkers(const std::shared_ptr<Task>& task);
    // Running now, Completed a second of scaled time later while the service lives.
    void CompleteWithoutWorkers(const std::shared_ptr<Task>& task);
    void RemoveFinishedTasks();
    void CancelBlockedTasks();
    // The queued tasks, held for a pass that may change the queue.
    std::vector<std::shared_ptr<Task>> Snapshot() const;
    // Each task's place in the queue.
    void Renumber();

    Engine::DI::LazyResolve<PathAviabilityService> _pathAviabilityService;
    std::vector<QueuedTask> _queue;
    std::shared_ptr<ResourceService> _resourceService;
    std::shared_ptr<Engine::IPublisher<EventTaskAdded>> _taskAddedPublisher;
    std::shared_ptr<Engine::IPublisher<EventTaskRemoved>> _taskRemovedPublisher;
    std::shared_ptr<WorkerService> _workerService;
    std::shared_ptr<SceneSerializationService> _sceneSerializationService;
    std::shared_ptr<Entities::LevelContextService> _levelContextService;
    std::shared_ptr<UI::CoreGame::UIIconOverObjectService> _iconOverObjectService;
    Engine::Subject<std::shared_ptr<Task>> _taskAdded;
    Engine::Subject<std::shared_ptr<Task>> _taskCancelled;
    Engine::Subject<std::shared_ptr<Task>> _taskChanged;
    Engine::Subject<std::shared_ptr<Task>> _taskRemoved;
    std::shared_ptr<UI::CoreGame::UIErrorTaskDrawer> _errorTaskDrawer;
    Engine::Subject<Engine::Unit> _onChanged;
    std::shared_ptr<Engine::Data::TypeRegistry> _registry;
};

}  // namespace Quorvane::Services
