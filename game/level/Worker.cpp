/*
 * Runs one level worker by turning jobs, deliveries and idling into steps queued on its
 * TaskRunner, whose lambdas do the work when their turn comes. RunTask queues a job; its main
 * worker ends with a return step, where DecideDelivery sends the bag to a building site, into the
 * stock, or lets the worker idle. The steps share _task, the bag and _currentInteractState, and
 * CancelCurrentTask clears all three with the queue before new orders start. Injection must come
 * first, registration with WorkerService follows at once or when a path home opens, and after
 * Dispose the public orders return without effect.
 */
#include "game/level/Worker.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/content/ContentBuilder.h"
#include "engine/core/Exceptions.h"
#include "engine/data/JsonParser.h"
#include "engine/data/JsonSerializer.h"
#include "engine/di/IObjectResolver.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/effects/PositionProviders.h"
#include "framework/effects/VFXService.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"
#include "game/entities/LevelContextService.h"
#include "game/entities/ObjectService.h"
#include "game/entities/RequireWorkerWithResourcesState.h"
#include "game/entities/StateRequirements.h"
#include "game/level/AITaskKinds.h"
#include "game/level/LevelGameplaySettings.h"
#include "game/level/MovementController.h"
#include "game/level/PathAviabilityService.h"
#include "game/level/PathMovementRequest.h"
#include "game/level/ResourceService.h"
#include "game/level/Task.h"
#include "game/level/WayPoint.h"
#include "game/level/WayPointPathGraph.h"
#include "game/level/WayPointsPathSearchResult.h"
#include "game/level/WorkerAnimator.h"
#include "game/level/WorkerService.h"
#include "game/save/SceneSerializationService.h"
#include "game/ui/level/GenericProgressBarProvider.h"
#include "game/ui/level/UIFloatingResourceService.h"
#include "game/ui/level/UIProgressBarService.h"

namespace Quorvane::Services
{
namespace
{

using Entities::StateController::States::IState;
using Entities::StateController::States::RequireWorkerWithResourcesState;
using Tag = Worker::ETaskTag;
using Behaviour = MovementController::EPathBecameBlockedBehaviour;
using ReturnMode = LevelGameplaySettings::EReturnResourcesMode;
using Action = AIActionTask<Worker, Tag>;
using Function = AIFunctionTask<Worker, Tag>;
using WaitForTime = AITaskWaitForTime<Worker, Tag>;
using MoveToObject = AITaskMoveToObject<Worker, Tag, PathMovementRequest>;
using MoveToVector = AITaskMoveToVector<Worker, Tag, PathMovementRequest>;

// Closer than this, a worker faces no direction.
constexpr float MinFacingDistance = 0.00001f;

// Steps are Priority unless told otherwise, and GetStatus counts a queued Priority step as work,
// so the default keeps the worker Busy until the step is gone.
Worker::StepPtr MakeAction(std::function<void()> action, Tag tag = Tag::Priority)
{
    return std::make_shared<Action>(std::move(action), tag);
}

// The predicate is the step's end condition: the queue moves on once it returns true. It may also
// do work on each call, as the countdown in RunTask does.
Worker::StepPtr MakeWait(std::function<bool()> until, Tag tag = Tag::Priority)
{
    return std::make_shared<Function>(std::move(until), tag);
}

// The controller's current state of the task's object, as it is now; none once the object is gone.
IState* CurrentState(const Task& task)
{
    // Looked up anew on each call because a target's controller can change its state between two
    // steps; a pointer kept from an earlier step could be out of date.
    ITaskTarget* target = task.GetTarget();
    return target != nullptr ? &target->GetStateController().GetCurrentState() : nullptr;
}

// The state's work time, when it asks for one.
std::optional<float> WorkTimeOf(const IState& state)
{
    // The first work time requirement wins. No such requirement gives nullopt, which callers treat
    // as a job without a work phase, unlike a time of 0.
    for (const auto& requirement : state.GetRequirements())
    {
        if (const auto* workTime =
                dynamic_cast<const Entities::StateController::States::StateWorkTimeRequirement*>(
                    requirement.get()))
        {
            return workTime->Time;
        }
    }
    return std::nullopt;
}

// The points next to `point` that lead nowhere else and hold no object, in their stored order.
std::vector<WayPoint*> LeavesOf(const WayPoint& point)
{
    std::vector<WayPoint*> leaves;
    for (const Engine::Ref<WayPoint>& linked : point.ConnectedPoints)
    {
        // The graph makes links mutual, so a neighbour with exactly one link is linked back to
        // `point` alone. A destroyed neighbour reads as null and is skipped.
        WayPoint* leaf = linked.Get();
        if (leaf != nullptr && leaf->ConnectedPoints.size() == 1 &&
            leaf->GetConnectedSceneObjectsCount() == 0)
        {
            leaves.push_back(leaf);
        }
    }
    return leaves;
}

// The entry at `index` (below 0 counts as 0) modulo the entries.
WayPoint* PickByIndex(const std::vector<WayPoint*>& entries, int index)
{
    // With three entries, index 5 gives 5 % 3 = 2 and index -1 gives 0. The list must not be
    // empty, or the modulo divides by zero; both callers put a point in first.
    const auto count = static_cast<int>(entries.size());
    return entries[static_cast<std::size_t>(std::max(index, 0) % count)];
}

// Shared by the walks to a bare position; they differ only in what happens when the way becomes
// blocked.
PathMovementRequest PointRequest(const Engine::Vector3& point, Behaviour behaviour)
{
    PathMovementRequest request;
    request.Target = point;
    request.PathMode = PathSeeker::EPathMode::Inclusive;
    request.PathBecameBlockedBehaviour = behaviour;
    return request;
}

// Other booster types are ignored by ApplyBooster and StopBooster, which both ask here so that
// they agree on what was applied.
bool IsSpeedBooster(Worker::BoosterType boosterType)
{
    return boosterType == Worker::BoosterType::Speed || boosterType == Worker::BoosterType::SpeedOnLevel;
}

}  // namespace

Worker::Worker() = default;
Worker::~Worker() = default;

void Worker::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &Worker::WorkerConstruct);
}

// Stores the services before anything else, because the registration at the end already uses the
// runner, the graph and the worker service. The throw for an unlisted register mode comes before
// the save registration.
void Worker::WorkerConstruct(
    std::shared_ptr<MovementController> movementController, std::shared_ptr<TaskRunner> taskRunner,
    std::shared_ptr<WorkerService> workerService,
    std::shared_ptr<Entities::LevelContextService> levelContextService,
    std::shared_ptr<ResourceService> resourceService, std::shared_ptr<WayPointPathGraph> pathGraph,
    std::shared_ptr<Core::VFX::VFXService> vfxService,
    std::shared_ptr<CoreGameAudioService> coreGameAudioService,
    std::shared_ptr<Entities::ObjectService> objectService,
    std::shared_ptr<SceneSerializationService> sceneSerializationService,
    std::shared_ptr<LevelGameplaySettings> levelGameplaySettings,
    std::shared_ptr<Engine::Data::TypeRegistry> registry,
    std::shared_ptr<UI::CoreGame::UIFloatingResourceService> uiFloatingResourceService,
    std::shared_ptr<UI::CoreGame::UIProgressBarService> uiProgressBarService,
    Engine::DI::IObjectResolver& container)
{
    _movementController = std::move(movementController);
    _taskRunner = std::move(taskRunner);
    _workerService = std::move(workerService);
    _levelContextService = std::move(levelContextService);
    _resourceService = std::move(resourceService);
    _pathGraph = std::move(pathGraph);
    _vfxService = std::move(vfxService);
    _coreGameAudioService = std::move(coreGameAudioService);
    _objectService = std::move(objectService);
    _sceneSerializationService = std::move(sceneSerializationService);
    _levelGameplaySettings = std::move(levelGameplaySettings);
    _registry = std::move(registry);
    _uiFloatingResourceService = std::move(uiFloatingResourceService);
    _uiProgressBarService = std::move(uiProgressBarService);
    // Held weakly, so the worker does not keep its own scope alive; users of _container lock it
    // and handle a scope that has ended.
    _container = container.weak_from_this();

    // Must precede the switch: RegisterWorker pushes its first steps to the runner.
    _taskRunner->Initialize(*this);
    switch (RegisterMode)
    {
        case ERegisterMode::Always:
            RegisterWorker();
            break;
        case ERegisterMode::MainBuildingPathAvailable:
            // Subscribed before the first check, since that check may register the worker at once
            // and RegisterWorker then ends the subscription. In the other order it would stay
            // behind after registration.
            WaitForPathHome();
            OnPathChanged();
            break;
        default:
            throw Engine::NotImplementedException("The worker's register mode is not implemented");
    }
    // Forwards bag changes to the general change signal, so a listener to _onChanged also learns
    // of them.
    RegisterDisposable(_onBagChanged.Subscribe([this](const Resources&) { _onChanged.OnNext({}); }));
    // The pointer shares ownership with the worker's own shared_ptr while pointing at its
    // ISceneSerializable part, so no second owner is created.
    RegisterDisposable(_sceneSerializationService->RegisterSerializable(
        std::shared_ptr<ISceneSerializable>(shared_from_this(), this), 0));
}

void Worker::Dispose()
{
    CoreComponent::Dispose();
    if (_pathChangedSubscription != nullptr)
    {
        // The field is emptied before the subscription is disposed, so nothing reached from the
        // disposal finds it still set.
        std::exchange(_pathChangedSubscription, nullptr)->Dispose();
    }
    // The mover holds the worker's transform, and so its object: kept past the scope, it would keep
    // the object, and the worker with it, for ever.
    _movementController = nullptr;
    _taskRunner = nullptr;
    // The driver holds the worker until its own disposal; the scope disposes both.
    _workerAnimator = nullptr;
}

bool Worker::IsDisposed() const
{
    // The mover doubles as the disposed flag: Dispose nulls it, and before injection it is not set
    // either.
    return _movementController == nullptr;
}

Worker::EStatus Worker::GetStatus() const
{
    // Only Priority steps count, so a worker on its idle walk is Free and can be given a job. The
    // null check keeps the question answerable after Dispose.
    const bool hasPriorityWork =
        _taskRunner != nullptr &&
        _taskRunner->GetTaskCount([](const Step& step) { return step.Tag == ETaskTag::Priority; }) > 0;
    return _task != nullptr || hasPriorityWork ? EStatus::Busy : EStatus::Free;
}

// Drops the current job and queues the steps of a new one. Each worker of a task runs its own
// list; the main one alone carries resources, starts and finishes the state, and completes the
// task. The lambdas hold the task by shared_ptr, so it lives as long as a step needs it.
void Worker::RunTask(std::shared_ptr<Task> task, bool isMain)
{
    if (IsDisposed())
    {
        return;
    }
    // Runs first so that a worker cut off from its start position is moved back there before the
    // new walk is planned.
    CheckIfBecameBlocked();
    CancelCurrentTask();
    // Set only after the cancel, which clears _task.
    _task = task;

    ITaskTarget* target = task->GetTarget();
    if (target == nullptr)
    {
        throw Engine::InvalidOperationException("The task's object is gone");
    }
    Engine::SceneObject& targetObject = target->GetSceneObject();
    // The work time is the one of the state current when the job starts; every step below reads
    // the state anew.
    const std::optional<float> workTime = WorkTimeOf(target->GetStateController().GetCurrentState());

    std::vector<StepPtr> steps;
    // Only the main worker carries the task's resources. In ReturnBeforeAndAfter it walks home
    // first and fills the bag there; in the other modes the bag is filled where the worker stands.
    if (isMain && !task->GetAssignedResources().IsEmpty())
    {
        Engine::SceneObject* home = StartObject();
        if (_levelGameplaySettings->ReturnResourcesMode == ReturnMode::ReturnBeforeAndAfter &&
            home != nullptr)
        {
            steps.push_back(std::make_shared<MoveToObject>(*home, Tag::Priority, Behaviour::SkipAndTeleport));
        }
        // A step and not a direct call: the bag must fill after the walk home, and
        // CancelCurrentTask has just emptied it.
        steps.push_back(MakeAction([this, task] { PushBag(task->GetAssignedResources()); }));
    }
    steps.push_back(
        std::make_shared<MoveToObject>(targetObject, Tag::Priority, Behaviour::MustConnectedToHome));
    // Arriving is not enough; the worker stands by until the task itself has reached Prepare.
    steps.push_back(MakeWait([task] { return task->Status().Value() == Task::ETaskStatus::Prepare; }));
    if (!isMain)
    {
        // Helpers spread out around the target so that they do not all stand on one point, and the
        // wait below holds back their ready signal until that short walk is over.
        steps.push_back(MakeAction([this, task] { StepAside(*task); }));
        steps.push_back(MakeWait([this] { return _movementController->IsReached(); }));
    }
    // Signal, then wait: each worker reports itself before it starts waiting for the others. With
    // the two swapped, all would wait for signals that none had sent.
    steps.push_back(MakeAction([task] { task->SetWorkerReady(); }));
    steps.push_back(MakeWait([task] { return task->IsAllWorkersReady(); }));
    if (isMain)
    {
        // Starting the state is left to the main worker, so it happens once however many workers
        // are assigned.
        steps.push_back(MakeAction(
            [this, task, workTime]
            {
                task->Running();
                if (IState* state = CurrentState(*task))
                {
                    // The state is told the real duration at the present speed: a work time of 6
                    // with modifier 2 gives 3. Without a work time it is told 0.
                    state->InteractStarted({workTime.value_or(0.0f) / _workSpeedModifier});
                    // From here on animation events reach this state through OnAnimationEvent.
                    // Helpers leave the field null, so their animations do not tick the state a
                    // second time.
                    _currentInteractState = state;
                }
            }));
    }
    // A weak handle for the later step: the object may be destroyed while the worker walks or
    // waits, and Get then returns null.
    const Engine::Ref<Engine::SceneObject> targetRef(&targetObject);
    steps.push_back(MakeAction(
        [this, task, targetRef]
        {
            IState* state = CurrentState(*task);
            const Engine::SceneObject* object = targetRef.Get();
            if (state != nullptr && object != nullptr)
            {
                // Every worker of the task takes the work pose, helpers included. The direction is
                // measured now, after any stepping aside, so it fits the place where the worker
                // really stands.
                WorkTypeAndDirection.SetValue({state->GetInteractType(), DirectionTo(*object)});
            }
        }));
    if (workTime.has_value())
    {
        // Shared between the countdown and the progress bar, so the bar shows the very value that
        // ends the work.
        const auto left = std::make_shared<float>(*workTime);
        const bool showsBar = isMain && *workTime > MinWorkTimeWithBar;
        std::pair<StepPtr, StepPtr> bar;
        if (showsBar)
        {
            bar = MakeBarSteps(task, *workTime, left);
            // The bar steps enclose the countdown: create goes in before it and remove straight
            // after it.
            steps.push_back(bar.first);
        }
        // Counts down by frame time multiplied by the speed modifier, which is read on each tick,
        // so a booster that starts or stops during the work takes effect at once. At modifier 2, a
        // tick of 0.1 takes 0.2 off the time left.
        steps.push_back(MakeWait(
            [this, left]
            {
                *left -= Engine::Runtime::Current().GetLoop().Time().DeltaTime * _workSpeedModifier;
                // Strictly below zero: a countdown that lands exactly on 0 takes one more tick.
                return *left < 0.0f;
            }));
        if (showsBar)
        {
            steps.push_back(bar.second);
        }
    }
    steps.push_back(MakeAction(
        [this, task, isMain]
        {
            if (isMain)
            {
                if (IState* state = CurrentState(*task))
                {
                    // Copied before InteractFinished is called, so the reward is the one of the
                    // state that was worked on, whatever finishing does to it.
                    const Resources reward = state->GetRewardResources();
                    // The resources brought for the job are used up here; from now on the bag
                    // holds only the reward.
                    ClearBag();
                    if (!reward.IsEmpty())
                    {
                        PushBag(reward);
                    }
                    state->InteractFinished();
                }
            }
            // Ends the pose for main worker and helpers alike, even when the state is gone by now.
            WorkTypeAndDirection.SetValue({EWorkType::None, Engine::Vector2{}});
            _currentInteractState = nullptr;
        }));
    if (isMain)
    {
        steps.push_back(MakeAction(
            [this, task]
            {
                task->Complete();
                // Queued behind the running step and not at the end, so the way back is decided
                // while _task is still set. Serialize relies on this: a Completed task tells it
                // that the bag holds a reward.
                _taskRunner->PushTasksAfterCurrent({MakeReturnStep()});
            }));
    }
    // The last step of the job. Once it has run, only queued Priority steps can still keep the
    // worker Busy.
    steps.push_back(MakeAction([this] { _task = nullptr; }));
    _taskRunner->PushTasks(std::move(steps));
}

// Makes the pair of steps that show and remove the work bar: first the create step, then the
// remove step. Both capture one provider, so the bar removed is the bar created.
std::pair<Worker::StepPtr, Worker::StepPtr> Worker::MakeBarSteps(const std::shared_ptr<Task>& task,
                                                                 float workTime,
                                                                 const std::shared_ptr<const float>& left)
{
    // Where the bar stands is fixed when it appears.
    const auto position = std::make_shared<Engine::Vector3>();
    // Weak: the runner's steps hold the provider.
    const std::weak_ptr<TaskRunner> runner = _taskRunner;
    // Progress is the share of the time already used: with a work time of 4 and 1 left, 1 - 1/4 =
    // 0.75. Callers must pass a work time above 0; RunTask makes bars only above
    // MinWorkTimeWithBar.
    const auto provider = std::make_shared<UI::CoreGame::GenericProgressBarProvider>(
        [left, workTime] { return 1.0f - *left / workTime; }, [position] { return *position; },
        [runner]() -> const Engine::IObservable<Engine::Unit>&
        {
            // Locked on each request because the provider holds the runner weakly. The runner's
            // reset is what a cancelled job triggers, and such a job does not get to its remove
            // step.
            const std::shared_ptr<TaskRunner> live = runner.lock();
            if (live == nullptr)
            {
                throw Engine::InvalidOperationException("The worker's work bar outlived its worker");
            }
            return live->OnReset();
        });
    StepPtr create = MakeAction(
        [this, task, position, provider]
        {
            // A Hidden kind of work has the state name the bar's place; otherwise, or when the
            // state is gone, the bar stands over the top of the worker's bounds.
            IState* state = CurrentState(*task);
            *position = state != nullptr && state->GetInteractType() == EWorkType::Hidden
                            ? state->GetProgressBarPosition()
                            : Core::Extensions::BoundsExtensions::TopCenter(GetBounds());
            _uiProgressBarService->Create(provider,
                                          UI::CoreGame::UIProgressBarService::EProgressBarType::Horizontal);
        });
    StepPtr remove = MakeAction([this, provider] { _uiProgressBarService->Remove(*provider); });
    return {std::move(create), std::move(remove)};
}

// Stops everything the worker is doing. The bag is emptied without a push to the stock, and the
// task object is not told, so a caller that needs either must see to it.
void Worker::CancelCurrentTask()
{
    if (IsDisposed())
    {
        return;
    }
    // _task is cleared before the bag, so listeners to the bag change already see the worker
    // without a task.
    _task = nullptr;
    ClearBag();
    _movementController->Reset();
    _taskRunner->Reset();
    // A job cut short in its work leaves no work pose and no state to hit behind.
    if (_currentInteractState != nullptr || WorkTypeAndDirection.Value().first != EWorkType::None)
    {
        _currentInteractState = nullptr;
        WorkTypeAndDirection.SetValue({EWorkType::None, Engine::Vector2{}});
    }
}

// Sends the worker to a free position. Returns true only when a walk was requested; on false the
// former job is cancelled all the same.
bool Worker::RunFreeMovementTask(const Engine::Vector3& point)
{
    if (IsDisposed())
    {
        return false;
    }
    // May teleport the worker, so it must come before the search below, which starts from the
    // worker's position.
    CheckIfBecameBlocked();
    CancelCurrentTask();
    const WayPointsPathSearchResult path = _pathGraph->SearchPath(_pathGraph->GetNearestWayPoint(Position()),
                                                                  _pathGraph->GetNearestWayPoint(point));
    // A Blocked path is refused as well as a missing one. An empty graph has no nearest points,
    // which makes the search fail.
    if (path.Result() != EPathResult::Success)
    {
        return false;
    }
    // The search used the nearest way point, but the walk aims at the exact position asked for.
    _movementController->RequestMovement(PointRequest(point, Behaviour::Stop));
    return true;
}

void Worker::ApplyBooster(BoosterType boosterType)
{
    if (IsDisposed())
    {
        return;
    }
    if (!IsSpeedBooster(boosterType))
    {
        return;
    }
    // The enum value is the modifier's key, so Speed and SpeedOnLevel are separate entries and
    // StopBooster can take away one without the other.
    _movementController->AddSpeedModifier(static_cast<std::int32_t>(boosterType), SpeedBoosterFactor);
    // Work speed is a copy of the mover's combined modifier, so it has to be read again after each
    // add or remove.
    _workSpeedModifier = _movementController->GetSpeedModifier();
    if (const Engine::Content::Template* explosion = VFXSpeedExplosion.Get())
    {
        _vfxService
            ->PlayOneShot(*explosion, std::make_shared<Core::VFX::StaticPositionProvider>(
                                          Position(), Engine::Quaternion::Identity()))
            .Forget();
    }
    // A type applied again keeps its one trail.
    Engine::Ref<Engine::SceneObject>& trail = _speedBoosterEffects[boosterType];
    if (trail.Get() == nullptr)
    {
        // Drops the handle of a destroyed trail first, so the entry is plainly empty when there is
        // no trail template to instantiate.
        trail = Engine::Ref<Engine::SceneObject>();
        if (const Engine::Content::Template* effect = VFXSpeedTrail.Get())
        {
            // Created under the worker's object, so the trail moves with it.
            trail =
                Engine::Ref<Engine::SceneObject>(&Engine::Content::Instantiate(*effect, &GetSceneObject()));
        }
    }
}

void Worker::StopBooster(BoosterType boosterType)
{
    if (IsDisposed())
    {
        return;
    }
    if (!IsSpeedBooster(boosterType))
    {
        return;
    }
    _movementController->RemoveSpeedModifier(static_cast<std::int32_t>(boosterType));
    // Read back and not reset to 1, because the other speed booster may still be running.
    _workSpeedModifier = _movementController->GetSpeedModifier();
    const auto found = _speedBoosterEffects.find(boosterType);
    if (found != _speedBoosterEffects.end())
    {
        // The entry can be empty, when no trail template was set, or its trail already destroyed;
        // it is erased in each case so that the next ApplyBooster starts afresh.
        if (Engine::SceneObject* trail = found->second.Get())
        {
            Engine::Destroy(*trail);
        }
        _speedBoosterEffects.erase(found);
    }
}

// Changes to the bag must be followed by _onBagChanged, which also feeds _onChanged. Code that
// alters *_bag directly, as the unload step in MakeDeliveryTasks does, has to emit it itself.
void Worker::PushBag(const Resources& resources)
{
    _bag->Push(resources);
    _onBagChanged.OnNext(*_bag);
}

void Worker::ClearBag()
{
    _bag->Clear();
    _onBagChanged.OnNext(*_bag);
}

void Worker::OnAnimationEvent(const std::string& /*eventName*/)
{
    // The event's name plays no part: any animation event during work counts as one tick of the
    // state. Outside the work phase the field is null and the event is dropped.
    if (_currentInteractState != nullptr)
    {
        _currentInteractState->InteractTick();
    }
}

Engine::Bounds Worker::GetBounds() const
{
    // The Bounds field is relative to the worker, so its position is added on each call.
    return Core::Extensions::BoundsExtensions::Translate(Bounds, Position());
}

std::string Worker::Key() const
{
    // Built from the object's place in the hierarchy, so renaming, moving or reordering the object
    // gives it another key, and data saved under the old key no longer matches.
    return Core::Extensions::SceneObjectExtensions::GetScenePathWithSiblingIndex(GetSceneObject());
}

// Returns the save text, written again only when the position or the recoverable resources differ
// from those of the last call.
std::string Worker::Serialize()
{
    SaveData data{Position(), Resources()};
    // A collected reward is on its way once the task completed or is over; carried resources of a
    // task still running are saved by the task queue as its reservation.
    if (_task == nullptr || _task->Status().Value() == Task::ETaskStatus::Completed)
    {
        data.RecoverResources = *_bag;
    }
    // Compared exactly: the text writes the position in full.
    const Engine::Vector3& saved = _savedText ? _savedText->Data.Position : data.Position;
    // Both the text and the data it came from are kept, so an unchanged worker costs a comparison
    // and no JSON. On the first call _savedText is empty and the test stops there.
    if (_savedText && saved.X == data.Position.X && saved.Y == data.Position.Y &&
        saved.Z == data.Position.Z &&
        _savedText->Data.RecoverResources.Enumerate() == data.RecoverResources.Enumerate())
    {
        return _savedText->Text;
    }
    std::string text = WriteSaveData(*_registry, data);
    // The data is moved away only after the text has been written from it.
    _savedText = SavedText{std::move(data), text};
    return text;
}

void Worker::Deserialize(const std::string& data)
{
    // Parsed before anything is touched: unreadable text throws and leaves the worker as it was.
    const SaveData saved = ReadSaveData(*_registry, data);
    GetSceneObject().GetTransform().SetPosition(saved.Position);
    // Registration is undone after the position is restored, so the checks below run from the
    // saved place and RegisterWorker records that place as the new start position.
    _workerService->RemoveWorker(*this);
    OnPathChanged();
    // Left unregistered, the worker waits for a path home again, as at its start.
    if (RegisterMode == ERegisterMode::MainBuildingPathAvailable && !IsRegistered() &&
        _pathChangedSubscription == nullptr)
    {
        // The first registration ended the subscription, so a worker that now has no way home
        // would otherwise never be looked at again. The null check above prevents a second
        // subscription.
        WaitForPathHome();
    }
    if (!saved.RecoverResources.IsEmpty())
    {
        // Recovered resources go straight into the stock and not back into the bag, so no delivery
        // has to be resumed.
        _resourceService->Push(saved.RecoverResources);
    }
    if (RegisterMode == ERegisterMode::Always)
    {
        // Needs no path home. If OnPathChanged has registered the worker already, this call
        // returns at once.
        RegisterWorker();
    }
}

std::string Worker::WriteSaveData(const Engine::Data::TypeRegistry& registry, const SaveData& data)
{
    nlohmann::ordered_json json;
    json["Position"] = {data.Position.X, data.Position.Y, data.Position.Z};
    // Parsed back from the serializer's text so that the resources nest as an object and not as a
    // quoted string. A worker at (1.5, 2, 0) gives "Position":[1.5,2.0,0.0] followed by
    // "RecoverResources".
    json["RecoverResources"] = nlohmann::ordered_json::parse(
        Engine::Data::JsonSerializer(registry).WritePlain(data.RecoverResources));
    return json.dump();
}

Worker::SaveData Worker::ReadSaveData(const Engine::Data::TypeRegistry& registry, const std::string& text)
{
    const auto parsed = Engine::Data::JsonParser::Parse<nlohmann::json>(text);
    if (!parsed.Ok())
    {
        throw Engine::FormatException("The worker's saved text cannot be read: " + parsed.Error);
    }
    const nlohmann::json& json = parsed.Value;
    // On a value that is not an object, find returns end(), so both lookups may come before the
    // shape is checked.
    const auto position = json.find("Position");
    const auto recover = json.find("RecoverResources");
    // The order of the conditions matters: each iterator is compared with end() before it is
    // dereferenced. Position must be exactly three numbers, which the reads below rely on.
    if (!json.is_object() || position == json.end() || !position->is_array() || position->size() != 3 ||
        !std::all_of(position->begin(), position->end(),
                     [](const nlohmann::json& v) { return v.is_number(); }) ||
        recover == json.end() || !recover->is_object())
    {
        throw Engine::FormatException("The worker's saved text is not a worker's: " + text);
    }
    SaveData data;
    data.Position = {(*position)[0].get<float>(), (*position)[1].get<float>(), (*position)[2].get<float>()};
    // The serializer reads text, so the nested object is dumped again for it; null means that it
    // could not make resources of it.
    const std::shared_ptr<Resources> bag =
        Engine::Data::JsonSerializer(registry).ReadPlain<Resources>(recover->dump());
    if (bag == nullptr)
    {
        throw Engine::FormatException("The worker's saved resources cannot be read: " + recover->dump());
    }
    data.RecoverResources = *bag;
    return data;
}

bool Worker::IsRegistered() const
{
    // The service is asked each time and no flag is kept here, so removal by the service, as in
    // Deserialize, shows at once.
    return _workerService->IsRegistered(*this);
}

// Registers the worker as soon as a free path leads home. Called by the subscription, and also
// directly at construction and after loading.
void Worker::OnPathChanged()
{
    if (IsRegistered())
    {
        return;
    }
    Engine::SceneObject* home = StartObject();
    // A Blocked path is not enough; the worker keeps waiting until the blocking objects are gone.
    if (home != nullptr && _pathGraph->SearchPath(GetSceneObject(), *home).Result() == EPathResult::Success)
    {
        RegisterWorker();
    }
}

// Makes the worker available, once: a repeated call returns before it can queue a second cheer or
// announce anything.
void Worker::RegisterWorker()
{
    if (IsRegistered())
    {
        return;
    }
    // Taken now, as the place CheckIfBecameBlocked teleports back to and workers of a non-Standard
    // type idle at.
    _startPosition = Position();
    _workerService->RegisterWorker(*this);
    if (_pathChangedSubscription != nullptr)
    {
        // This may run inside the subscription's own callback, by way of OnPathChanged. The field
        // is cleared first, so Deserialize can tell that nobody is waiting any more.
        std::exchange(_pathChangedSubscription, nullptr)->Dispose();
    }
    // Both steps are Priority, so the worker counts as Busy until its cheer is over.
    _taskRunner->PushTasks(
        {MakeAction([this] { Animator().PlayIdleAnimation(WorkerAnimator::EIdleAnimationType::Happy); }),
         // The figure takes the trigger at its next update, which comes before the next tick: read
         // in this tick, the cheer would not have begun and the worker would be free at once.
         MakeWait(
             [this, looked = false]() mutable
             {
                 if (!looked)
                 {
                     looked = true;
                     return false;
                 }
                 return !Animator().IsPlayingIdleAnimation();
             })});
    // Comes last so that listeners, such as other workers still waiting for a path, find this one
    // already registered.
    _pathGraph->TriggerPathChanged();
}

// Resolved on first use and kept until Dispose. The first call therefore needs a living scope;
// later ones use the stored driver.
WorkerAnimator& Worker::Animator()
{
    if (_workerAnimator == nullptr)
    {
        const std::shared_ptr<Engine::DI::IObjectResolver> container = _container.lock();
        if (container == nullptr)
        {
            throw Engine::InvalidOperationException("The worker's scope has ended");
        }
        _workerAnimator = container->Resolve<WorkerAnimator>();
    }
    return *_workerAnimator;
}

void Worker::WaitForPathHome()
{
    // Overwrites the field without disposing what it held, so call it only while no subscription
    // is active.
    _pathChangedSubscription =
        _pathGraph->PathChanged().Subscribe([this](const Engine::Unit&) { OnPathChanged(); });
}

// Returns the worker to its start position when no free path leads there from where it stands.
// Anything but Success counts as cut off, an empty graph included.
void Worker::CheckIfBecameBlocked()
{
    const WayPointsPathSearchResult path = _pathGraph->SearchPath(
        _pathGraph->GetNearestWayPoint(Position()), _pathGraph->GetNearestWayPoint(_startPosition));
    if (path.Result() != EPathResult::Success)
    {
        _movementController->TeleportTransformWithEffect(_startPosition);
    }
}

Engine::SceneObject* Worker::StartObject() const
{
    // What the rest of this code calls home. It can be null, so callers check it and leave out the
    // walk or choose another place.
    return _levelContextService->GetStartObject();
}

Engine::Vector3 Worker::Position() const
{
    return GetSceneObject().GetTransform().GetPosition();
}

Engine::Vector2 Worker::DirectionTo(const Engine::SceneObject& target) const
{
    // Only x and y count. From (1,1) to a target at (4,5) the offset is (3,4), its length 5 and
    // the result (0.6, 0.8); a target on the same spot gives the zero vector, since there is
    // nothing to normalise.
    const Engine::Vector2 offset = target.GetTransform().GetPosition().XY() - Position().XY();
    return offset.Magnitude() < MinFacingDistance ? Engine::Vector2{} : offset.Normalized();
}

// Wraps the decision in a step so that it is made on the bag and the sites as they are when the
// step runs, not when it is queued.
Worker::StepPtr Worker::MakeReturnStep()
{
    return MakeAction([this] { DecideDelivery(); });
}

void Worker::AddReturnTasks()
{
    _taskRunner->PushTask(MakeReturnStep());
}

// Chooses what follows a job: idle with an empty bag, otherwise deliver to a site or unload into
// the stock. A delivery ends in another return step, so a bag with something left comes back here
// and may go to a further site.
void Worker::DecideDelivery()
{
    if (_bag->IsEmpty())
    {
        PushIdleTasks();
        return;
    }
    if (RequireWorkerWithResourcesState* site = FindDeliverySite())
    {
        // Reserved before the walk starts, so other workers choosing meanwhile see the site's need
        // as covered and do not bring the same goods.
        site->Reserve(*this, *_bag);
        _taskRunner->PushTasksAfterCurrent(MakeDeliveryTasks(*site));
        return;
    }
    _taskRunner->PushTasksAfterCurrent(MakeUnloadTasks());
}

std::shared_ptr<PathAviabilityService> Worker::PathAviability() const
{
    const std::shared_ptr<Engine::DI::IObjectResolver> container = _container.lock();
    // Null when the scope has ended or has no such service; FindDeliverySite then finds no site
    // and the bag goes to the stock.
    return container != nullptr ? container->TryResolve<PathAviabilityService>() : nullptr;
}

// Picks the nearest site that can be reached directly, wants something from the bag and is not yet
// covered by reservations.
RequireWorkerWithResourcesState* Worker::FindDeliverySite() const
{
    const std::shared_ptr<PathAviabilityService> paths = PathAviability();
    if (paths == nullptr)
    {
        return nullptr;
    }
    RequireWorkerWithResourcesState* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (Entities::StateController::IStateController* controller : _objectService->GetAllStateControllers())
    {
        if (paths->GetAvailableState(controller->GetSceneObject()) !=
            PathAviabilityService::EPathAviabilityState::Direct)
        {
            continue;
        }
        // Only the controller's present state counts; one that will require resources later is no
        // site yet.
        auto* site = dynamic_cast<RequireWorkerWithResourcesState*>(&controller->GetCurrentState());
        if (site == nullptr || !site->IsRequireSomethingFrom(*_bag) || site->IsFullFilledWithReserve())
        {
            continue;
        }
        // Straight-line distance in the x-y plane, not the length of the walk. With sites at 5, 3
        // and 3 the first of the two at 3 is taken.
        const float distance =
            (site->GetSceneObject().GetTransform().GetPosition().XY() - Position().XY()).Magnitude();
        // Ties go to the earlier controller.
        if (nearest == nullptr || distance < nearestDistance)
        {
            nearest = site;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::vector<Worker::StepPtr> Worker::MakeDeliveryTasks(RequireWorkerWithResourcesState& site)
{
    // The site may vanish while the worker is on its way. The steps look it up through this handle
    // and do nothing when it is gone; the return step at the end then decides again.
    const Engine::Ref<RequireWorkerWithResourcesState> siteRef(&site);
    Entities::StateController::IStateController* controller = site.GetStateController();
    Engine::SceneObject& siteObject =
        controller != nullptr ? controller->GetSceneObject() : site.GetSceneObject();
    const Engine::Ref<Engine::SceneObject> objectRef(&siteObject);
    std::vector<StepPtr> steps;
    steps.push_back(std::make_shared<MoveToObject>(siteObject, Tag::Priority, Behaviour::SkipAndTeleport));
    if (const std::optional<float> workTime = WorkTimeOf(site))
    {
        // Lets animation events tick the site during the work, as the main worker of a task does
        // with its state.
        steps.push_back(MakeAction([this, siteRef] { _currentInteractState = siteRef.Get(); }));
        steps.push_back(MakeAction(
            [this, siteRef, objectRef]
            {
                const RequireWorkerWithResourcesState* live = siteRef.Get();
                const Engine::SceneObject* object = objectRef.Get();
                if (live != nullptr && object != nullptr)
                {
                    WorkTypeAndDirection.SetValue({live->GetInteractType(), DirectionTo(*object)});
                }
            }));
        steps.push_back(std::make_shared<WaitForTime>(*workTime, Tag::Priority));
        // Clears the pose and the state before the site is finished, so no late animation event
        // ticks a finished one.
        steps.push_back(MakeAction(
            [this]
            {
                _currentInteractState = nullptr;
                WorkTypeAndDirection.SetValue({EWorkType::None, Engine::Vector2{}});
            }));
    }
    steps.push_back(MakeAction(
        [siteRef]
        {
            if (RequireWorkerWithResourcesState* live = siteRef.Get())
            {
                live->InteractFinished();
            }
        }));
    steps.push_back(MakeAction(
        [this, siteRef]
        {
            if (RequireWorkerWithResourcesState* live = siteRef.Get())
            {
                live->Unload(*this, *_bag);
                // Unload works on the bag directly and not through PushBag or ClearBag, so the
                // change is announced here.
                _onBagChanged.OnNext(*_bag);
            }
        }));
    steps.push_back(MakeAction([this] { AddReturnTasks(); }));
    return steps;
}

// Queues what a worker does with nothing to carry. All these steps are NonPriority, so it stays
// Free throughout, and RunTask clears them when a job arrives.
void Worker::PushIdleTasks()
{
    if (Type != EWorkerType::Standard)
    {
        // Other types do not share the rest points near home; they go back to where they were
        // registered.
        _taskRunner->PushTask(std::make_shared<MoveToVector>(
            _startPosition, Tag::NonPriority, PathSeeker::EPathMode::Inclusive, Behaviour::SkipAndTeleport));
        return;
    }
    std::vector<StepPtr> steps;
    steps.push_back(std::make_shared<WaitForTime>(IdleWaitBeforeReturn, Tag::NonPriority));
    if (Engine::SceneObject* home = StartObject())
    {
        steps.push_back(std::make_shared<MoveToObject>(*home, Tag::NonPriority, Behaviour::SkipAndTeleport));
    }
    // The rest point is chosen when this step runs, after the walk home, so it reflects the links
    // and worker order of that moment.
    steps.push_back(MakeAction([this] { WalkToRestPoint(); }, Tag::NonPriority));
    _taskRunner->PushTasks(std::move(steps));
}

std::vector<Worker::StepPtr> Worker::MakeUnloadTasks()
{
    std::vector<StepPtr> steps;
    switch (_levelGameplaySettings->ReturnResourcesMode)
    {
        // The two modes differ only in RunTask, before the job; after it both bring the bag home.
        case ReturnMode::ReturnBeforeAndAfter:
        case ReturnMode::ReturnOnlyAfter:
            if (Engine::SceneObject* home = StartObject())
            {
                steps.push_back(
                    std::make_shared<MoveToObject>(*home, Tag::Priority, Behaviour::SkipAndTeleport));
            }
            steps.push_back(MakeAction([this] { WalkToRestPoint(); }));
            // No wait lies between the two steps, so the bag is unloaded as the worker sets off
            // for its rest point, not on arrival there.
            steps.push_back(MakeAction([this] { UnloadBagIntoStock(true); }));
            break;
        case ReturnMode::None:
            // No walk at all: the stock receives the bag from wherever the worker stands, and the
            // amounts appear above the worker.
            steps.push_back(MakeAction([this] { UnloadBagIntoStock(false); }));
            break;
        default:
            throw Engine::ArgumentOutOfRangeException(
                "The level's return mode is not one of the listed values");
    }
    return steps;
}

void Worker::UnloadBagIntoStock(bool overHome)
{
    // The push and the display both read the bag, so it is cleared only after them.
    _resourceService->Push(*_bag);
    Engine::SceneObject* home = overHome ? StartObject() : nullptr;
    // Null when the home has no such component. The amounts are then shown at a position: the
    // home's, or the worker's top when there is no home.
    ITaskTarget* homeTarget = home != nullptr ? home->GetComponent<ITaskTarget>() : nullptr;
    if (homeTarget != nullptr)
    {
        _uiFloatingResourceService->Show(*homeTarget, *_bag);
    }
    else
    {
        // A home that takes no tasks shows the amounts over itself.
        _uiFloatingResourceService->Show(home != nullptr
                                             ? home->GetTransform().GetPosition()
                                             : Core::Extensions::BoundsExtensions::TopCenter(GetBounds()),
                                         *_bag);
    }
    ClearBag();
    _coreGameAudioService->PlayResourceCollected();
}

// Gives workers separate places near home: the first point linked to the home's own point, then
// the free dead ends beside it.
WayPoint* Worker::GetWaypointForWorkerToRest() const
{
    Engine::SceneObject* home = StartObject();
    WayPoint* holder = home != nullptr ? _pathGraph->GetWayPointForConnectedSceneObject(*home) : nullptr;
    if (holder == nullptr || holder->ConnectedPoints.empty())
    {
        return nullptr;
    }
    WayPoint* first = holder->ConnectedPoints.front().Get();
    // An object on the first point rules out resting altogether; the dead ends behind it are not
    // tried.
    if (first == nullptr || first->GetConnectedSceneObjectsCount() > 0)
    {
        return nullptr;
    }
    std::vector<WayPoint*> entries{first};
    const std::vector<WayPoint*> leaves = LeavesOf(*first);
    entries.insert(entries.end(), leaves.begin(), leaves.end());
    // The worker's index in the service spreads the crew: with the first point and two dead ends,
    // index 4 gives 4 % 3 = 1, the first dead end. Beyond three workers, places are shared.
    return PickByIndex(entries, _workerService->GetWorkerIndex(*this));
}

void Worker::WalkToRestPoint()
{
    // Without a rest point the worker stays where it is.
    if (const WayPoint* rest = GetWaypointForWorkerToRest())
    {
        _movementController->RequestMovement(
            PointRequest(rest->GetTransform().GetPosition(), Behaviour::SkipAndTeleport));
    }
}

// Spreads helpers over the nearest point and its free dead ends by their place in the task's
// worker list, so those on different places stand apart as long as there are enough points.
void Worker::StepAside(const Task& task)
{
    WayPoint* nearest = _pathGraph->GetNearestWayPoint(Position());
    if (nearest == nullptr)
    {
        return;
    }
    std::vector<WayPoint*> entries{nearest};
    const std::vector<WayPoint*> leaves = LeavesOf(*nearest);
    entries.insert(entries.end(), leaves.begin(), leaves.end());
    const auto& workers = task.GetAssignedWorkers();
    const auto self =
        std::find_if(workers.begin(), workers.end(),
                     [this](const Engine::Ref<Worker>& worker) { return worker.Get() == this; });
    // A worker not in the list gets -1, which PickByIndex turns into the nearest point. At place
    // 1, with two dead ends, it takes the first of them.
    const int index = self == workers.end() ? -1 : static_cast<int>(self - workers.begin());
    _movementController->RequestMovement(
        PointRequest(PickByIndex(entries, index)->GetTransform().GetPosition(), Behaviour::Stop));
}

}  // namespace Quorvane::Services
