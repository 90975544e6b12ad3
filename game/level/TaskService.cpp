/*
 * Turns an order on a target into a queued task: the target's current state supplies the
 * requirements, which are checked against stock, workers and path, and the resources among them
 * leave the stock as one bag that the task carries. A subscription per task, pushed in step with
 * _queue, forwards its status. A new task is made known in a fixed order: TaskChanged with Added,
 * the target's state, TaskAdded, then the bus. Saving writes the bags of unfinished tasks, and
 * loading pushes their sum back into the stock without rebuilding the queue.
 */
#include "game/level/TaskService.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/data/JsonSerializer.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/MessageBrokerRegistration.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"
#include "game/level/ResourceService.h"
#include "game/level/WorkerService.h"
#include "game/save/SceneSerializationService.h"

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
                         std::shared_ptr<WorkerService> workerService,
                         std::shared_ptr<SceneSerializationService> sceneSerializationService,
                         std::shared_ptr<Engine::Data::TypeRegistry> registry,
                         std::shared_ptr<Engine::IPublisher<EventTaskAdded>> taskAddedPublisher,
                         std::shared_ptr<Engine::IPublisher<EventTaskRemoved>> taskRemovedPublisher)
    : _pathAviabilityService(resolver)
    , _resourceService(std::move(resourceService))
    , _taskAddedPublisher(std::move(taskAddedPublisher))
    , _taskRemovedPublisher(std::move(taskRemovedPublisher))
    , _workerService(std::move(workerService))
    , _sceneSerializationService(std::move(sceneSerializationService))
    , _registry(std::move(registry))
{
}

void TaskService::Install(Engine::DI::ContainerBuilder& builder, const Engine::BusOptions& busOptions)
{
    builder.Register<TaskService>().AsSelf().As<ISceneSerializable>();
    // The constructor takes a publisher of each event, so both brokers are registered along with
    // the service.
    Engine::DI::RegisterMessageBroker<EventTaskAdded>(builder, busOptions);
    Engine::DI::RegisterMessageBroker<EventTaskRemoved>(builder, busOptions);
}

void TaskService::Initialize()
{
    RegisterDisposable(_sceneSerializationService->RegisterSerializable(SharedSelf<TaskService>(), 0));
}

void TaskService::Dispose()
{
    // The subscriptions' callbacks hold a plain `this`, so they are released before the base is
    // disposed and no later status change can call into a dead service.
    for (const Engine::DisposablePtr& subscription : _statusSubscriptions)
    {
        subscription->Dispose();
    }
    _statusSubscriptions.clear();
    CoreObject::Dispose();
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
        // Collects every failing requirement instead of stopping at the first, so the caller gets
        // the whole list. Nothing has been pulled or queued yet, so returning here needs no undo.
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

    // Summed even when the check was skipped, because the task must carry exactly what is pulled:
    // the same bag is later written by Serialize.
    Resources reserved;
    for (const auto& requirement : requirements)
    {
        if (const auto* resources = dynamic_cast<const StateResourceRequirement*>(requirement.get()))
        {
            reserved.Push(resources->Resources);
        }
    }
    _resourceService->Pull(reserved);

    auto task = std::make_shared<Task>(target);
    task->AssignResources(std::move(reserved));
    // Held weakly: the subscription lives in the queue's list, beside the task it watches.
    std::weak_ptr<Task> watched = task;
    // Subscribing calls the lambda at once with Added, so TaskChanged and OnChanged go out here,
    // while the task is not in _queue yet and GetTaskForTarget does not find it.
    _statusSubscriptions.push_back(task->Status().Subscribe(
        [this, watched](const ETaskStatus&)
        {
            if (std::shared_ptr<Task> changed = watched.lock())
            {
                _taskChanged.OnNext(changed);
                _onChanged.OnNext(Engine::Unit{});
            }
        }));
    // Queued and numbered before the state and the listeners are told, so that they find the task
    // by its target and read its final place.
    _queue.push_back(task);
    Renumber();
    state.TaskStarted(*task);
    _taskAdded.OnNext(task);
    _taskAddedPublisher->Publish(EventTaskAdded{task});
    return TaskAddResult::Success(task);
}

bool TaskService::ContainsTaskTarget(const ITaskTarget& target) const
{
    return GetTaskForTarget(target) != nullptr;
}

std::shared_ptr<Task> TaskService::GetTaskForTarget(const ITaskTarget& target) const
{
    // Targets are compared by address. A task whose target is gone yields null from GetTarget and
    // so matches no target.
    const auto found =
        std::find_if(_queue.begin(), _queue.end(),
                     [&target](const std::shared_ptr<Task>& task) { return task->GetTarget() == &target; });
    return found == _queue.end() ? nullptr : *found;
}

std::string TaskService::Serialize()
{
    Resources reserved;
    for (const std::shared_ptr<Task>& task : _queue)
    {
        const ETaskStatus status = task->Status().Value();
        // With a Running task holding 3 of a resource and a Completed one holding 5, only the 3 is
        // written and later given back.
        if (status != ETaskStatus::Completed && status != ETaskStatus::Failed)
        {
            reserved.Push(task->GetAssignedResources());
        }
    }
    return Engine::Data::JsonSerializer(*_registry).WritePlain(reserved);
}

void TaskService::Deserialize(const std::string& data)
{
    const std::shared_ptr<Resources> refunds =
        Engine::Data::JsonSerializer(*_registry).ReadPlain<Resources>(data);
    // Thrown before the stock is touched.
    if (refunds == nullptr)
    {
        throw Engine::InvalidOperationException("The task queue's text holds no reserved resources");
    }
    _resourceService->Push(*refunds);
}

// Tries the known kinds one after another. A null requirement fails each cast and ends at the
// throw, like an unknown kind.
bool TaskService::CheckRequirement(ITaskTarget& target, const Requirement* requirement)
{
    if (const auto* resources = dynamic_cast<const StateResourceRequirement*>(requirement))
    {
        return _resourceService->HasEnough(resources->Resources);
    }
    if (const auto* workers = dynamic_cast<const StateWorkerRequirement*>(requirement))
    {
        return _workerService->HasWorkers(workers->WorkerType, workers->Count);
    }
    if (dynamic_cast<const StateWorkTimeRequirement*>(requirement) != nullptr)
    {
        // Work time sets no condition for queueing, so it holds whatever the level's state.
        return true;
    }
    if (dynamic_cast<const StateDirectPathRequirement*>(requirement) != nullptr)
    {
        return GetPathState(target) == EPathState::Direct;
    }
    if (dynamic_cast<const StatePathRequirement*>(requirement) != nullptr)
    {
        // Weaker than the direct requirement above: every path state but Blocked passes, Direct
        // included.
        return GetPathState(target) != EPathState::Blocked;
    }
    // Reached from TryAddTask only when requirements are checked, and then before the pull, so
    // stock and queue stay unchanged.
    throw Engine::NotImplementedException("A state requirement of an unknown kind");
}

PathAviabilityService::EPathAviabilityState TaskService::GetPathState(ITaskTarget& target)
{
    return _pathAviabilityService->GetAvailableState(target.GetSceneObject());
}

// Rewrites the numbers from the vector's order, so they run from 0 without gaps. QueueNumber
// notifies on every set, so tasks that keep their place notify their subscribers too.
void TaskService::Renumber()
{
    for (std::size_t i = 0; i < _queue.size(); ++i)
    {
        _queue[i]->QueueNumber.SetValue(static_cast<std::int32_t>(i));
    }
}

}  // namespace Quorvane::Services
