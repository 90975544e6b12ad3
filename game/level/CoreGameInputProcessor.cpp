/*
 * Turns a tap in the level into a task, a cancellation, a free walk or an explanation of why the
 * task was refused. A tap enters at ProcessAction, must pass Accepts, and then goes to
 * ProcessStateTap or ProcessGroundTap by what the tapped object carries. A refusal by the task
 * service comes back as a list of failed requirements, whose types choose among three feedback
 * methods. The path and the worker feedback both end in ShowBlocker. Between taps nothing is
 * remembered here but the filters and the subscribers to tapped states.
 */
#include "game/level/CoreGameInputProcessor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "framework/effects/PositionProviders.h"
#include "framework/effects/VFXService.h"
#include "framework/extensions/InputServiceClickListener.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"
#include "game/entities/LevelContextService.h"
#include "game/entities/ObjectService.h"
#include "game/entities/StateRequirements.h"
#include "game/level/GameStateManager.h"
#include "game/level/ITaskTarget.h"
#include "game/level/PathAviabilityService.h"
#include "game/level/ResourceService.h"
#include "game/level/Task.h"
#include "game/level/TaskService.h"
#include "game/level/WayPoint.h"
#include "game/level/WayPointPathGraph.h"
#include "game/ui/level/UIArrowService.h"
#include "game/ui/level/UIBlockedPathDrawer.h"
#include "game/ui/level/UIErrorTaskDrawer.h"
#include "game/ui/level/UIFloatingResourceService.h"
#include "game/ui/level/UIHintService.h"

namespace Quorvane::Services
{
namespace
{

using Entities::StateController::IStateController;
using Entities::StateController::States::EAttentionType;
using Entities::StateController::States::EStateInteractState;
using Entities::StateController::States::IState;
using Entities::StateController::States::StateDirectPathRequirement;
using Entities::StateController::States::StatePathRequirement;
using Entities::StateController::States::StateResourceRequirement;
using Entities::StateController::States::StateWorkerRequirement;
using UI::CoreGame::EHintType;

// Matches by dynamic_cast, so a class derived from TRequirement counts too; an empty list gives
// false.
template <class TRequirement>
bool AnyOf(const TaskAddResult::Requirements& requirements)
{
    return std::any_of(requirements.begin(), requirements.end(),
                       [](const auto& requirement)
                       { return dynamic_cast<const TRequirement*>(requirement.get()) != nullptr; });
}

}  // namespace

CoreGameInputProcessor::CoreGameInputProcessor(
    const Settings& settings, std::shared_ptr<TaskService> taskService,
    std::shared_ptr<CoreGameAudioService> audioService, std::shared_ptr<WayPointPathGraph> pathGraph,
    std::shared_ptr<Entities::ObjectService> objectService,
    std::shared_ptr<GameStateManager> gameStateManager,
    std::shared_ptr<UI::CoreGame::UIBlockedPathDrawer> blockedPathDrawer,
    std::shared_ptr<UI::CoreGame::UIHintService> hintService,
    std::shared_ptr<UI::CoreGame::UIArrowService> arrowService,
    std::shared_ptr<ResourceService> resourceService,
    std::shared_ptr<UI::CoreGame::UIErrorTaskDrawer> errorTaskDrawer,
    std::shared_ptr<UI::CoreGame::UIFloatingResourceService> floatingResourceService,
    std::shared_ptr<Core::VFX::VFXService> vfxService,
    std::shared_ptr<PathAviabilityService> pathAviabilityService,
    std::shared_ptr<Entities::LevelContextService> levelContextService)
    : _settings(settings)
    , _taskService(std::move(taskService))
    , _audioService(std::move(audioService))
    , _pathGraph(std::move(pathGraph))
    , _objectService(std::move(objectService))
    , _gameStateManager(std::move(gameStateManager))
    , _blockedPathDrawer(std::move(blockedPathDrawer))
    , _hintService(std::move(hintService))
    , _arrowService(std::move(arrowService))
    , _resourceService(std::move(resourceService))
    , _errorTaskDrawer(std::move(errorTaskDrawer))
    , _floatingResourceService(std::move(floatingResourceService))
    , _vfxService(std::move(vfxService))
    , _pathAviabilityService(std::move(pathAviabilityService))
    , _levelContextService(std::move(levelContextService))
{
}

void CoreGameInputProcessor::Install(Engine::DI::ContainerBuilder& builder, const Settings& settings)
{
    // ProcessGroundTap dereferences the effect without a check, so a level authored without one is
    // refused here, at installation, and not at the first tap on the ground.
    if (!settings.EmptyClickVFX)
    {
        throw Engine::InvalidOperationException("The level's input processing has no EmptyClickVFX");
    }
    builder.Register<CoreGameInputProcessor>().AsSelf().As<IInputProcessor>().WithParameter(settings);
}

void CoreGameInputProcessor::RegisterFilter(Filter filter)
{
    // An empty std::function would throw std::bad_function_call only at a later tap, far from the
    // caller that registered it.
    if (!filter)
    {
        throw Engine::ArgumentNullException("filter");
    }
    _filters.push_back(std::move(filter));
}

void CoreGameInputProcessor::ProcessSelection(Engine::SceneObject&) {}

void CoreGameInputProcessor::ProcessDeselection() {}

// The filters run before the game state is read, so a filter is also called for taps that the
// state then drops, and with null when the tap has no object. Without filters the state alone
// decides.
bool CoreGameInputProcessor::Accepts(Engine::SceneObject* target) const
{
    for (const Filter& filter : _filters)
    {
        if (!filter(target))
        {
            return false;
        }
    }
    const GameStateManager::EGameState state = _gameStateManager->GetState();
    return state == GameStateManager::EGameState::Gameplay || state == GameStateManager::EGameState::Waiting;
}

void CoreGameInputProcessor::ProcessAction(const Engine::Vector3& worldPoint, Engine::SceneObject* target)
{
    if (!Accepts(target))
    {
        return;
    }
    // Held weakly: the tap's feedback may destroy the object.
    const Engine::Ref<Engine::SceneObject> tapped(target);
    IState* state = target != nullptr ? target->GetComponent<IState>() : nullptr;
    // A tap bubble stands in the world with a click listener under its view: the press was meant
    // for it, and must not also count as a tap on the ground beneath it.
    const bool listens =
        target != nullptr && target->GetComponent<Core::Extensions::InputServiceClickListener>() != nullptr;
    // The state goes first: an object with both a state and a click listener gets its state tap
    // here and its click below, while an object with neither counts as ground.
    if (state != nullptr)
    {
        ProcessStateTap(*state);
    }
    else if (!listens)
    {
        ProcessGroundTap(worldPoint);
    }
    // Resolved only after the tap was handled: null here means that there was no object or that it
    // was destroyed on the way, and no click is sent.
    if (Engine::SceneObject* object = tapped.Get())
    {
        if (auto* listener = object->GetComponent<Core::Extensions::InputServiceClickListener>())
        {
            listener->ProcessClick();
        }
    }
}

void CoreGameInputProcessor::ProcessGroundTap(const Engine::Vector3& worldPoint)
{
    // The effect plays for every accepted ground tap, also when no worker is sent. Its position
    // lies one unit further along z, which by DepthAlignComponent's rule is away from the camera.
    _vfxService
        ->PlayOneShot(*_settings.EmptyClickVFX.Get(),
                      std::make_shared<Core::VFX::StaticPositionProvider>(
                          worldPoint + Engine::Vector3(0.0f, 0.0f, 1.0f), Engine::Quaternion::Identity()))
        .Forget();
    const WayPoint* wayPoint = _pathGraph->GetNearestFreeWayPoint(worldPoint);
    if (wayPoint == nullptr)
    {
        return;
    }
    const Engine::Vector3 position = wayPoint->GetTransform().GetPosition();
    // The limit itself is excluded: for a tap at (2, 1), a way point at (2.25, 1.25) is about 0.35
    // away and is passed to the task service, while one at (2.5, 1) is exactly 0.5 away and is
    // not.
    if (std::hypot(position.X - worldPoint.X, position.Y - worldPoint.Y) < FreeMovementDistance)
    {
        _taskService->TryAddFreeMovementTask(position);
    }
}

void CoreGameInputProcessor::ProcessStateTap(IState& state)
{
    _stateClicked.OnNext(Engine::Ref<IState>(&state));
    // Subscribers have already heard of the tap, so they learn of these states too; nothing else
    // follows for them, neither a sound nor the error icon.
    if (state.GetInteractState() == EStateInteractState::NotInteractable)
    {
        return;
    }
    IStateController* controller = state.GetStateController();
    ITaskTarget* target =
        controller != nullptr ? controller->GetSceneObject().GetComponent<ITaskTarget>() : nullptr;
    if (target == nullptr)
    {
        return;
    }
    // Tapping a target that already has a task undoes it. The return keeps the same tap from going
    // on to queue a new one.
    if (const std::shared_ptr<Task> queued = _taskService->GetTaskForTarget(*target))
    {
        _taskService->TryCancelTask(queued);
        _audioService->PlayTaskCancel();
        return;
    }

    const TaskAddResult result = _taskService->TryAddTask(*target, true);
    if (result.Result == TaskAddResult::ETaskAddResult::Success)
    {
        _floatingResourceService->Show(*target, result.Task->GetAssignedResources().NegativeCopy());
        _audioService->PlayTaskAssign();
        return;
    }
    // The code below treats the result as a refusal, so a value that is neither Success nor
    // Failure throws with its number instead of reaching the player as one.
    if (result.Result != TaskAddResult::ETaskAddResult::Failure)
    {
        throw Engine::ArgumentOutOfRangeException("TaskAddResult: " +
                                                  std::to_string(static_cast<std::int32_t>(result.Result)));
    }
    const TaskAddResult::Requirements& failed = result.FailedRequirements;
    // One cause is shown per tap, in the order path, resources, worker: a task that fails on both
    // its path and its resources gets the path feedback alone. Other requirement types bring just
    // the icon and the sound below.
    if (AnyOf<StatePathRequirement>(failed) || AnyOf<StateDirectPathRequirement>(failed))
    {
        ShowPathFeedback(state, *target);
    }
    else if (AnyOf<StateResourceRequirement>(failed))
    {
        ShowResourceFeedback(state, failed);
    }
    else if (AnyOf<StateWorkerRequirement>(failed))
    {
        ShowWorkerFeedback(state, *target);
    }
    _errorTaskDrawer->Draw(*target);
    _audioService->PlayTaskAssignFailed();
}

void CoreGameInputProcessor::ShowPathFeedback(IState& state, ITaskTarget& target)
{
    Engine::SceneObject& object = target.GetSceneObject();
    const WayPoint* to = _pathGraph->GetWayPointForConnectedSceneObject(object);
    if (to == nullptr)
    {
        Logging::Log::Error(
            "Interactive object: " + Core::Extensions::SceneObjectExtensions::GetScenePath(object) +
                " has no way point",
            &object);
        // The search still needs a goal, so the way point nearest to the state takes the place of
        // the one not found.
        to = _pathGraph->GetNearestWayPoint(state.GetSceneObject().GetTransform().GetPosition());
    }
    // The first start whose path has a blocker to show ends the loop, so at most one blocked path
    // is drawn per tap. When no start yields one, the hint below still appears.
    for (const WayPoint* from : _pathAviabilityService->GetStartWaypointsForState(state))
    {
        if (ShowBlocker(_pathGraph->SearchPath(from, to)))
        {
            break;
        }
    }
    _hintService->ShowHint(state, EHintType::PathError);
}

void CoreGameInputProcessor::ShowResourceFeedback(IState& state, const TaskAddResult::Requirements& failed)
{
    _hintService->ShowHint(state, EHintType::NoResources);
    std::vector<EResourceType> missing;
    // Several resource requirements can fail together. A type may then be listed twice, which does
    // no harm, as the list is only searched.
    for (const auto& requirement : failed)
    {
        if (const auto* resources = dynamic_cast<const StateResourceRequirement*>(requirement.get()))
        {
            const std::vector<EResourceType> types = _resourceService->GetMissingTypes(*resources->Resources);
            missing.insert(missing.end(), types.begin(), types.end());
        }
    }
    // The search stops at the first match, so a controller that can provide two of the missing
    // types is still highlighted once. An empty list highlights nothing.
    for (IStateController* controller : _objectService->GetAllStateControllers())
    {
        if (std::any_of(missing.begin(), missing.end(),
                        [controller](EResourceType type) { return controller->CanProvideResource(type); }))
        {
            controller->GetCurrentState().PunchHighlight();
        }
    }
}

void CoreGameInputProcessor::ShowWorkerFeedback(IState& state, ITaskTarget& target)
{
    const StateWorkerRequirement* special = nullptr;
    // Read from the target's current state, not from the failed list; the first requirement for a
    // worker type other than Standard is taken. The local list has to outlive the pointer to that
    // requirement, which is used further down.
    const auto requirements = target.GetStateController().GetCurrentState().GetRequirements();
    for (const auto& requirement : requirements)
    {
        const auto* workers = dynamic_cast<const StateWorkerRequirement*>(requirement.get());
        if (workers != nullptr && workers->WorkerType != EWorkerType::Standard)
        {
            special = workers;
            break;
        }
    }
    // With only standard workers required there is no particular worker to trace a path from, so
    // the tap ends with the error icon and sound, without a hint.
    if (special == nullptr)
    {
        return;
    }
    // A hero cut off from home has not joined the registry: it is looked for in the scene.
    if (Engine::SceneObject* worker = _levelContextService->GetWorkerObject(special->WorkerType))
    {
        ShowBlocker(_pathGraph->SearchPath(*worker, target.GetSceneObject()));
    }
    _hintService->ShowHint(state, EHintType::PathError);
}

bool CoreGameInputProcessor::ShowBlocker(const WayPointsPathSearchResult& path)
{
    // Only the first blocker is looked at. An empty list and a first blocker that no longer exists
    // both give null, and false then lets ShowPathFeedback try its next start.
    Engine::SceneObject* blocker = path.Blockers().empty() ? nullptr : path.Blockers().front().Get();
    if (blocker == nullptr)
    {
        return false;
    }
    // The attention sign and the arrow depend on the components the blocker carries; the path is
    // drawn for any live blocker, and the result is true even without them.
    if (auto* controller = blocker->GetComponent<IStateController>())
    {
        controller->GetCurrentState().ShowAttention(EAttentionType::PathBlocked);
    }
    _blockedPathDrawer->DrawPath(path);
    if (auto* blockerTarget = blocker->GetComponent<ITaskTarget>())
    {
        _arrowService->ShowWarning(*blockerTarget);
    }
    return true;
}

}  // namespace Quorvane::Services
