/*
 * Makes one runner per state, sends it off on each entry and reacts to its arrival. Initialize and
 * Enter may come in either order, and whichever first reaches PrepareRunner makes the instance.
 * ActivateRunner then drops what the last trip left, sets the path and subscribes to the arrival.
 * Two lifetimes run side by side: _visit covers only the delayed entry and ends with Exit, while
 * _destroyRunnerDisposable belongs to the trip and outlives the visit. _pendingActionId links the
 * trip to its saved action until the effect is applied or dropped.
 */
#include "game/entities/SpawnRunnerState.h"

#include <exception>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/LoopAwaitables.h"
#include "framework/core/SceneAutoInjector.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/Runner.h"

namespace Quorvane::Entities::StateController::States
{
namespace
{

// Ends every default case below, so those need no break after it. A PathMode of 7 gives the
// message "PathMode: 7".
[[noreturn]] void ThrowOutOfRange(const char* what, std::int32_t value)
{
    throw Engine::ArgumentOutOfRangeException(std::string(what) + ": " + std::to_string(value));
}

}  // namespace

void SpawnRunnerState::Inject(Engine::DI::IObjectResolver& resolver)
{
    State::Inject(resolver);
    Engine::DI::CallConstruct(resolver, this, &SpawnRunnerState::SpawnRunnerStateConstruct);
}

void SpawnRunnerState::SpawnRunnerStateConstruct(
    Engine::DI::IObjectResolver& resolver, std::shared_ptr<LevelContextService> levelContextService,
    std::shared_ptr<Services::SavedLevelActionsService> savedLevelActionsService)
{
    // Held weakly, so the state does not keep the scope alive; PrepareRunner has to lock it before
    // use.
    _scope = resolver.weak_from_this();
    _levelContextService = std::move(levelContextService);
    _savedLevelActionsService = std::move(savedLevelActionsService);
}

void SpawnRunnerState::Initialize()
{
    State::Initialize();
    Run(
        [this](Engine::CancellationToken lifetime) -> Engine::Task<void>
        {
            // After this wait an entry may already have made the runner, in which case
            // PrepareRunner returns at once.
            co_await Engine::NextFrame(lifetime);
            PrepareRunner();
        })
        .Forget();
}

void SpawnRunnerState::Enter()
{
    State::Enter();
    const auto* controller = dynamic_cast<const ForwardStateController*>(GetStateController());
    // Read at the moment of entry, because ArmTargetEffect may run a frame later and must still
    // know how this visit began. A controller of another type counts as not restoring.
    _enteredByRestore = controller != nullptr && controller->IsRestoring();
    if (!_runner)
    {
        Run([this](Engine::CancellationToken visit) { return EnterAfterAFrame(visit); }, _visit.Token())
            .Forget();
        return;
    }
    ActivateAndComplete();
}

Engine::Task<void> SpawnRunnerState::EnterAfterAFrame(Engine::CancellationToken visit)
{
    // Bound to the visit: a state left meanwhile sends nothing and completes nothing.
    co_await Engine::NextFrame(visit);
    ActivateAndComplete();
}

// Completion stands outside the try block: a runner that could not be sent is logged, and a state
// set to Immediately still completes instead of holding up its controller.
void SpawnRunnerState::ActivateAndComplete()
{
    try
    {
        ActivateRunner();
    }
    catch (const std::exception& error)
    {
        LogFailure(error.what());
    }
    if (StateCompleteMode == ECompleteMode::Immediately)
    {
        CompleteState();
    }
}

// Safe to call repeatedly: once _runner is set it does nothing. On failure it throws and _runner
// stays empty, so the next entry tries again.
void SpawnRunnerState::PrepareRunner()
{
    if (_runner)
    {
        return;
    }
    const std::shared_ptr<Engine::DI::IObjectResolver> scope = _scope.lock();
    if (scope == nullptr || !RunnerTemplate)
    {
        throw Engine::InvalidOperationException(
            "The runner cannot be made without the level and its template");
    }
    // The instance is active, so its scope builds under the level's at once.
    Engine::SceneObject& object =
        scope->Resolve<Core::SceneAutoInjector>()->Instantiate(*RunnerTemplate.Asset(), nullptr);
    object.GetTransform().SetPosition(GetPosition());
    // Hidden only after its scope has been built; ActivateRunner shows it when a trip starts.
    object.SetActive(false);
    _runner = object.GetComponent<IRunnerFacade>();
    if (!_runner)
    {
        // The instance is destroyed before the throw, so a template without the facade leaves no
        // stray object in the scene.
        Engine::Destroy(object);
        throw Engine::InvalidOperationException("The runner template has no runner scope");
    }
}

void SpawnRunnerState::ActivateRunner()
{
    PrepareRunner();
    // Must come before anything is armed below: it clears the last trip's subscriptions and saved
    // action, and run later it would clear the new ones too.
    DropPendingEffect();
    Engine::SceneObject& object = _runner->GetRunnerObject();
    object.GetTransform().SetPosition(GetPosition());
    object.SetActive(true);
    Runner* runner = _runner->GetBuiltRunner();
    if (runner == nullptr)
    {
        object.SetActive(false);
        throw Engine::InvalidOperationException("The runner's scope is not built");
    }

    switch (PathMode)
    {
        case EPathMode::Points:
        {
            // Each offset is taken from the state's position, not from the previous point: with
            // the state at (10, 4), offsets (2, -1) and (5, 0) give (12, 3) and (15, 4). Depth
            // stays that of the state.
            const Engine::Vector3 origin = GetPosition();
            std::vector<Engine::Vector3> points;
            for (const Engine::Vector2& offset : PathPoints)
            {
                points.push_back({origin.X + offset.X, origin.Y + offset.Y, origin.Z});
            }
            runner->SetPath(std::move(points));
            break;
        }
        case EPathMode::Path:
        {
            Engine::Vector3 destination;
            switch (TargetPosition)
            {
                case ETargetMode::MainBuilding:
                {
                    Engine::SceneObject* start = _levelContextService->GetStartObject();
                    if (start == nullptr)
                    {
                        // The runner is already active here, so it is hidden again before the
                        // error leaves; otherwise it would stand in the level without a
                        // destination.
                        object.SetActive(false);
                        throw Engine::InvalidOperationException(
                            "The level has no start object to send the runner to");
                    }
                    destination = start->GetTransform().GetPosition();
                    break;
                }
                case ETargetMode::Position:
                    destination = TargetPositionVector;
                    break;
                case ETargetMode::TargetObject:
                    if (!TargetPositionObject)
                    {
                        object.SetActive(false);
                        throw Engine::InvalidOperationException("The runner's target object is not set");
                    }
                    destination = TargetPositionObject->GetTransform().GetPosition();
                    break;
                default:
                    ThrowOutOfRange("TargetPosition", static_cast<std::int32_t>(TargetPosition));
            }
            runner->SetTarget(destination, TargetPathMode, OnPathBecameBlocked);
            break;
        }
        default:
            ThrowOutOfRange("PathMode", static_cast<std::int32_t>(PathMode));
    }

    if (StateCompleteMode == ECompleteMode::AfterRunComplete)
    {
        // Registered for the state's exit, unlike the arrival handlers below: a visit that has
        // ended must not be completed by a late runner.
        RegisterExitDisposable(
            runner->OnFinished().Subscribe([this](const Engine::Unit&) { CompleteState(); }));
    }
    switch (DestroyMode)
    {
        case EDestroyMode::Destroy:
            // Kept with the trip, since a state that completes at once is left long before the
            // runner arrives and the runner must still be hidden then.
            _destroyRunnerDisposable->Add(
                runner->OnFinished().Subscribe([this](const Engine::Unit&) { HideRunner(); }));
            break;
        case EDestroyMode::DestroyAndSwitchTargetState:
            // The two lambdas are the same effect in two forms: one to save for a resume, one to
            // apply on arrival. They capture nothing, as SavedEffect and AppliedEffect are plain
            // function pointers.
            ArmTargetEffect(
                *runner,
                [](const std::string& guid, std::int32_t) -> std::shared_ptr<Services::BaseSavedAction>
                {
                    auto saved = std::make_shared<Services::CompleteStateControllerStateSavedAction>();
                    saved->Guid = guid;
                    return saved;
                },
                [](IStateController& controller, std::int32_t) { controller.CompleteCurrentState(); });
            break;
        case EDestroyMode::DestroyAndSetCustomTargetState:
            ArmTargetEffect(
                *runner,
                [](const std::string& guid, std::int32_t index) -> std::shared_ptr<Services::BaseSavedAction>
                {
                    auto saved = std::make_shared<Services::SetStateControllerStateSavedAction>();
                    saved->Guid = guid;
                    saved->StateIndex = index;
                    return saved;
                },
                [](IStateController& controller, std::int32_t index) { controller.SetState(index); });
            break;
        default:
            ThrowOutOfRange("DestroyMode", static_cast<std::int32_t>(DestroyMode));
    }

    switch (SpawnPosition)
    {
        case ESpawnMode::SelfPosition:
            object.GetTransform().SetPosition(GetPosition());
            break;
        case ESpawnMode::TargetObject:
            // Without a spawn object the runner is not moved here; it was put at the state's
            // position when it was activated.
            if (SpawnPositionObject)
            {
                object.GetTransform().SetPosition(SpawnPositionObject->GetTransform().GetPosition());
            }
            break;
        default:
            ThrowOutOfRange("SpawnPosition", static_cast<std::int32_t>(SpawnPosition));
    }
}

void SpawnRunnerState::ArmTargetEffect(Runner& runner, SavedEffect save, AppliedEffect apply)
{
    if (TargetPosition != ETargetMode::TargetObject)
    {
        ThrowOutOfRange("TargetPosition", static_cast<std::int32_t>(TargetPosition));
    }
    // A missing target object or one without a controller gives null: nothing is saved or applied,
    // but the runner still hides on arrival.
    IStateController* target =
        TargetPositionObject ? TargetPositionObject->GetComponent<IStateController>() : nullptr;
    // A restored visit's promise is the saved action of the interrupted trip, which the resume
    // carries out: arming it again would apply it twice.
    if (target != nullptr && !_enteredByRestore)
    {
        _pendingActionId = _savedLevelActionsService->PushAction(save(target->GetGuid(), TargetStateIndex));
    }
    const Engine::Ref<IStateController> armed = _enteredByRestore ? nullptr : target;
    // Copied so that the arrival applies the index that was saved, even if TargetStateIndex
    // changes during the trip.
    const std::int32_t index = TargetStateIndex;
    _destroyRunnerDisposable->Add(runner.OnFinished().Subscribe(
        [this, armed, apply, index](const Engine::Unit&)
        {
            if (IStateController* controller = armed.Get())
            {
                // The field is cleared before the effect runs, because the effect may change
                // states and lead back into this one. With id 7 pending, the field becomes 0, the
                // effect runs and action 7 is removed; an action armed meanwhile has its own id in
                // the field and is not touched. Removing last keeps the record until the effect
                // has been applied.
                const std::int32_t id = _pendingActionId;
                _pendingActionId = 0;
                apply(*controller, index);
                _savedLevelActionsService->RemoveAction(id);
            }
            HideRunner();
        }));
}

// Cancels the last trip's promise in both forms. The subscriptions go first, so the old arrival
// can no longer apply an effect whose saved action is removed next. The new composite is for the
// next trip to fill.
void SpawnRunnerState::DropPendingEffect()
{
    _destroyRunnerDisposable->Dispose();
    _destroyRunnerDisposable = std::make_shared<Engine::CompositeDisposable>();
    if (_pendingActionId != 0)
    {
        _savedLevelActionsService->RemoveAction(_pendingActionId);
        _pendingActionId = 0;
    }
}

// Ends the trip's subscriptions and deactivates the runner without destroying it, so the next
// entry can reuse it. It leaves _pendingActionId alone.
void SpawnRunnerState::HideRunner()
{
    _destroyRunnerDisposable->Dispose();
    _destroyRunnerDisposable = std::make_shared<Engine::CompositeDisposable>();
    if (_runner)
    {
        _runner->GetRunnerObject().SetActive(false);
    }
}

void SpawnRunnerState::Exit()
{
    State::Exit();
    _visit.Cancel();
    // A cancelled source stays cancelled, so the next visit needs a new one or its delayed entry
    // would stop at once. A runner already on its way is not affected.
    _visit = Engine::CancellationTokenSource();
}

void SpawnRunnerState::Dispose()
{
    State::Dispose();
    _visit.Cancel();
    // DropPendingEffect is not used here because it would also remove the saved action that the
    // resume relies on.
    _destroyRunnerDisposable->Dispose();
}

Engine::Vector3 SpawnRunnerState::GetPosition() const
{
    return GetSceneObject().GetTransform().GetPosition();
}

void SpawnRunnerState::LogFailure(const std::string& what) const
{
    Logging::Log::Error("The runner of " +
                        Core::Extensions::SceneObjectExtensions::GetScenePath(GetSceneObject()) +
                        " was not sent: " + what);
}

}  // namespace Quorvane::Entities::StateController::States
