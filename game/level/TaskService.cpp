#include "game/level/TaskService.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/data/JsonSerializer.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/MessageBrokerRegistration.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tasks/Task.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"
#include "game/entities/LevelContextService.h"
#include "game/level/ResourceService.h"
#include "game/level/WorkerService.h"
#include "game/save/SceneSerializationService.h"
#include "game/ui/level/UIErrorTaskDrawer.h"
#include "game/ui/level/UIIconOverObjectService.h"

namespace Quorvane::Services
{
namespace
{

using Entities::StateController::States::IState;
using Entities::StateController::States::StateDirectPathRequirement;
using Entities::StateController::States::StatePathRequirement;
using Entities::StateController::States::StateResourceRequirement;
using Entities::StateController::States::StateWorkerRequirement;
using Entities::StateController::States::StateWorkTimeRequirement;
using EPathState = PathAviabilityService::EPathAviabilityState;
using ETaskStatus = Task::ETaskStatus;

IState& CurrentStateOf(ITaskTarget& target)
{
    return target.GetStateController().GetCurrentState();
}

}  // namespace

TaskService::TaskService(Engine::DI::IObjectResolver& resolver,
                         std::shared_ptr<ResourceService> resourceService,
                         std::shared_ptr<Engine::IPublisher<EventTaskAdded>> taskAddedPublisher,
                         std::shared_ptr<Engine::IPublisher<EventTaskRemoved>> taskRemovedPublisher,
                         std::shared_ptr<WorkerService> workerService,
                         std::shared_ptr<SceneSerializationService> sceneSerializationService,
                         std::shared_ptr<Entities::LevelContextService> levelContextService,
                         std::shared_ptr<UI::CoreGame::UIIconOverObjectService> iconOverObjectService,
                         std::shared_ptr<UI::CoreGame::UIErrorTaskDrawer> errorTaskDrawer,
                         std::shared_ptr<Engine::Data::TypeRegistry> registry)
    : _pathAviabilityService(resolver)
    , _resourceService(std::move(resourceService))
    , _taskAddedPublisher(std::move(taskAddedPublisher))
    , _taskRemovedPublisher(std::move(taskRemovedPublisher))
    , _workerService(std::move(workerService))
    , _sceneSerializationService(std::move(sceneSerializationService))
    , _levelContextService(std::move(levelContextService))
    , _iconOverObjectService(std::move(iconOverObjectService))
    , _errorTaskDrawer(std::move(errorTaskDrawer))
    , _registry(std::move(registry))
{
}

void TaskService::Install(Engine::DI::ContainerBuilder& builder, const Engine::BusOptions& busOptions)
{
    builder.Register<TaskService>().AsSelf().As<ISceneSerializable>();
    Engine::DI::RegisterMessageBroker<EventTaskAdded>(builder, busOptions);
    Engine::DI::RegisterMessageBroker<EventTaskRemoved>(builder, busOptions);
}

void TaskService::Initialize()
{
    RegisterDisposable(_sceneSerializationService->RegisterSerializable(SharedSelf<TaskService>(), 0));
    RegisterDisposable(_pathAviabilityService->Changed().Subscribe(
        [this](const Engine::Unit&)
        {
            // Cancelling announces, and a listener may queue or cancel in turn: the tasks to cancel
            // are settled before the first cancel.
            std::vector<std::shared_ptr<Task>> blocked;
            for (const QueuedTask& queued : _queue)
            {
                const ETaskStatus status = queued.Task->Status().Value();
                if ((status == ETaskStatus::Added || status == ETaskStatus::Waiting ||
                     status == ETaskStatus::Prepare) &&
                    GetPathState(*queued.Task) == EPathState::Blocked)
                {
                    blocked.push_back(queued.Task);
                }
            }
            for (const std::shared_ptr<Task>& task : blocked)
            {
                if (ITaskTarget* target = task->GetTarget())
                {
                    _errorTaskDrawer->Draw(*target);
                }
                TryCancelTask(task);
            }
        }));
}

void TaskService::Dispose()
{
    for (const QueuedTask& queued : _queue)
    {
        queued.StatusSubscription->Dispose();
    }
    CoreObject::Dispose();
}

void TaskService::Tick()
{
    for (const std::shared_ptr<Task>& task : Snapshot())
    {
        if (task->Status().Value() == ETaskStatus::Added)
        {
            task->SetStatus(ETaskStatus::Waiting);
        }
    }
    for (const std::shared_ptr<Task>& task : Snapshot())
    {
        // InTime tasks wait for their way to clear.
        if (task->Status().Value() == ETaskStatus::Waiting && GetPathState(*task) == EPathState::Direct)
        {
            AssignWorkers(task);
        }
    }
    RemoveFinishedTasks();
    CancelBlockedTasks();
}

TaskAddResult TaskService::TryAddTask(ITaskTarget& target, bool checkRequirements)
{
    if (ContainsTaskTarget(target))
    {
        return TaskAddResult::Failure({});
    }
    IState& state = CurrentStateOf(target);
    const TaskAddResult::Requirements requirements = state.GetRequirements();
    if (checkRequirements)
    {
        TaskAddResult::Requirements failed;
        for (const auto& requirement : requirements)
        {
            if (!CheckRequirement(target, requirement.get()))
            {
                failed.push_back(requirement);
            }
        }
        if (!failed.empty())
        {
            return TaskAddResult::Failure(std::move(failed));
        }
    }

    Resources reserved;
    for (const auto& requirement : requirements)
    {
        if (const auto* resources = dynamic_cast<const StateResourceRequirement*>(requirement.get()))
        {
            reserved.Push(*resources->Resources);
        }
    }
    _resourceService->Pull(reserved);

    auto task = std::make_shared<Task>(target);
    task->AssignResources(std::move(reserved));
    // Held weakly: the subscription lives in the queue beside the task it watches.
    std::weak_ptr<Task> watched = task;
    Engine::DisposablePtr subscription = task->Status().Subscribe(
        [this, watched](const ETaskStatus&)
        {
            if (std::shared_ptr<Task> changed = watched.lock())
            {
                _taskChanged.OnNext(changed);
                _onChanged.OnNext(Engine::Unit{});
            }
        });
    _queue.push_back({task, std::move(subscription)});
    Renumber();
    state.TaskStarted(*task);
    _taskAdded.OnNext(task);
    _taskAddedPublisher->Publish(EventTaskAdded{task});
    return TaskAddResult::Success(task);
}

void TaskService::TryCancelTask(const std::shared_ptr<Task>& task)
{
    if (task == nullptr)
    {
        throw Engine::ArgumentNullException("task");
    }
    const ETaskStatus status = task->Status().Value();
    if (status == ETaskStatus::Running || status == ETaskStatus::Completed || status == ETaskStatus::Failed)
    {
        return;
    }
    _resourceService->Push(task->GetAssignedResources());
    for (const Engine::Ref<Worker>& assigned : task->GetAssignedWorkers())
    {
        if (Worker* worker = assigned.Get())
        {
            _iconOverObjectService->Show(worker->GetSceneObject(), CancelIconAddress);
            worker->CancelCurrentTask();
        }
    }
    task->Failed();
    _taskCancelled.OnNext(task);
}

bool TaskService::ContainsTaskTarget(const ITaskTarget& target) const
{
    return GetTaskForTarget(target) != nullptr;
}

std::shared_ptr<Task> TaskService::GetTaskForTarget(const ITaskTarget& target) const
{
    const auto found =
        std::find_if(_queue.begin(), _queue.end(),
                     [&target](const QueuedTask& queued) { return queued.Task->GetTarget() == &target; });
    return found == _queue.end() ? nullptr : found->Task;
}

bool TaskService::TryAddFreeMovementTask(const Engine::Vector3& point)
{
    const std::vector<Worker*> free = _workerService->GetFreeWorkers(EWorkerType::Standard);
    const auto planeDistance = [&point](const Worker* worker)
    {
        const Engine::Vector3 position = worker->GetTransform().GetPosition();
        const float dx = position.X - point.X;
        const float dy = position.Y - point.Y;
        return dx * dx + dy * dy;
    };
    // The first of the nearest: registration order among equal distances.
    const auto nearest = std::min_element(free.begin(), free.end(),
                                          [&](const Worker* a, const Worker* b)
                                          { return planeDistance(a) < planeDistance(b); });
    return nearest != free.end() && (*nearest)->RunFreeMovementTask(point);
}

std::string TaskService::Serialize()
{
    Resources reserved;
    for (const QueuedTask& queued : _queue)
    {
        const ETaskStatus status = queued.Task->Status().Value();
        if (status != ETaskStatus::Completed && status != ETaskStatus::Failed)
        {
            reserved.Push(queued.Task->GetAssignedResources());
        }
    }
    return Engine::Data::JsonSerializer(*_registry).WritePlain(reserved);
}

void TaskService::Deserialize(const std::string& data)
{
    const std::shared_ptr<Resources> refunds =
        Engine::Data::JsonSerializer(*_registry).ReadPlain<Resources>(data);
    if (refunds == nullptr)
    {
        throw Engine::InvalidOperationException("The task queue's text holds no reserved resources");
    }
    _resourceService->Push(*refunds);
}

bool TaskService::CheckRequirement(ITaskTarget& target, const Requirement* requirement)
{
    if (const auto* resources = dynamic_cast<const StateResourceRequirement*>(requirement))
    {
        return _resourceService->HasEnough(*resources->Resources);
    }
    if (const auto* workers = dynamic_cast<const StateWorkerRequirement*>(requirement))
    {
        return _workerService->HasWorkers(workers->WorkerType, workers->Count);
    }
    if (dynamic_cast<const StateWorkTimeRequirement*>(requirement) != nullptr)
    {
        return true;
    }
    if (dynamic_cast<const StateDirectPathRequirement*>(requirement) != nullptr)
    {
        return GetPathState(target) == EPathState::Direct;
    }
    if (dynamic_cast<const StatePathRequirement*>(requirement) != nullptr)
    {
        return GetPathState(target) != EPathState::Blocked;
    }
    throw Engine::NotImplementedException("A state requirement of an unknown kind");
}

PathAviabilityService::EPathAviabilityState TaskService::GetPathState(const Task& task)
{
    ITaskTarget* target = task.GetTarget();
    return target == nullptr ? EPathState::Blocked : GetPathState(*target);
}

PathAviabilityService::EPathAviabilityState TaskService::GetPathState(ITaskTarget& target)
{
    return _pathAviabilityService->GetAvailableState(target.GetSceneObject());
}

void TaskService::AssignWorkers(const std::shared_ptr<Task>& task)
{
    ITaskTarget& target = *task->GetTarget();
    // Read anew each frame: a state entered since queueing supplies the workers from then on.
    const TaskAddResult::Requirements requirements = CurrentStateOf(target).GetRequirements();
    const StateWorkerRequirement* workers = nullptr;
    bool fetchesResources = false;
    for (const auto& requirement : requirements)
    {
        if (const auto* asked = dynamic_cast<const StateWorkerRequirement*>(requirement.get());
            asked != nullptr && asked->Count > 0 && workers == nullptr)
        {
            workers = asked;
        }
        if (const auto* resources = dynamic_cast<const StateResourceRequirement*>(requirement.get()))
        {
            fetchesResources = fetchesResources || !resources->Resources->IsEmpty();
        }
    }
    if (workers == nullptr)
    {
        CompleteWithoutWorkers(task);
        return;
    }

    // Workers carrying resources set out from home, where the stock is.
    Engine::SceneObject* from = fetchesResources ? _levelContextService->GetStartObject() : nullptr;
    if (from == nullptr)
    {
        from = &target.GetSceneObject();
    }
    while (std::cmp_less(task->GetAssignedWorkers().size(), workers->Count))
    {
        Worker* worker = _workerService->GetNearestFreeWorker(workers->WorkerType, *from);
        if (worker == nullptr)
        {
            // The rest are collected in later frames.
            return;
        }
        task->AssignWorker(*worker);
        const bool isMain = task->GetAssignedWorkers().size() == 1;
        worker->RunTask(task, isMain);
        if (std::cmp_equal(task->GetAssignedWorkers().size(), workers->Count))
        {
            task->SetStatus(ETaskStatus::Prepare);
        }
    }
}

void TaskService::CompleteWithoutWorkers(const std::shared_ptr<Task>& task)
{
    task->Running();
    // The task is held by the wait, and the wait ends with the service: a level left meanwhile
    // never hears of it.
    Run(
        [task](Engine::CancellationToken token) -> Engine::Task<void>
        {
            co_await Engine::Delay(std::chrono::milliseconds(1000), token);
            task->Complete();
        })
        .Forget();
}

void TaskService::RemoveFinishedTasks()
{
    std::vector<std::shared_ptr<Task>> finished;
    for (const QueuedTask& queued : _queue)
    {
        const ETaskStatus status = queued.Task->Status().Value();
        if (status == ETaskStatus::Completed || status == ETaskStatus::Failed)
        {
            finished.push_back(queued.Task);
        }
    }
    if (finished.empty())
    {
        return;
    }
    for (const std::shared_ptr<Task>& task : finished)
    {
        const auto queued = std::find_if(_queue.begin(), _queue.end(),
                                         [&task](const QueuedTask& entry) { return entry.Task == task; });
        if (queued == _queue.end())
        {
            continue;
        }
        queued->StatusSubscription->Dispose();
        _queue.erase(queued);
        _taskRemoved.OnNext(task);
        _taskRemovedPublisher->Publish(EventTaskRemoved{task});
    }
    Renumber();
}

void TaskService::CancelBlockedTasks()
{
    for (const std::shared_ptr<Task>& task : Snapshot())
    {
        if (task->Status().Value() == ETaskStatus::Waiting && GetPathState(*task) == EPathState::Blocked)
        {
            TryCancelTask(task);
        }
    }
}

std::vector<std::shared_ptr<Task>> TaskService::Snapshot() const
{
    std::vector<std::shared_ptr<Task>> tasks;
    tasks.reserve(_queue.size());
    for (const QueuedTask& queued : _queue)
    {
        tasks.push_back(queued.Task);
    }
    return tasks;
}

void TaskService::Renumber()
{
    for (std::size_t i = 0; i < _queue.size(); ++i)
    {
        _queue[i].Task->QueueNumber.SetValue(static_cast<std::int32_t>(i));
    }
}

}  // namespace Quorvane::Services
