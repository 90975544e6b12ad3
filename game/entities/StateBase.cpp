/*
 * Turns the calls of the controller, the workers and the task queue into events for listeners, and
 * tracks whether the state is in a visit. Enter opens a visit and Exit closes it along with its
 * exit registrations. Finished work goes from InteractFinished through CompleteState to the
 * controller. The highlight and opacity handlers exist only after the injection, so their users
 * check for null.
 */
#include "game/entities/StateBase.h"

#include <algorithm>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "framework/extensions/BoundsExtensions.h"
#include "framework/logging/Log.h"
#include "game/entities/IStateController.h"
#include "game/level/Task.h"

namespace Quorvane::Entities::StateController::States
{

void StateBase::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &StateBase::StateBaseConstruct);
}

void StateBase::StateBaseConstruct()
{
    _highlightHandler = std::make_unique<HighlightHandler>(GetSceneObject());
    _opacityHandler = std::make_unique<OpacityHandler>(GetSceneObject());
}

void StateBase::PunchHighlight()
{
    if (_highlightHandler != nullptr)
    {
        _highlightHandler->Punch();
    }
}

void StateBase::SetAlpha(float alpha)
{
    if (_opacityHandler != nullptr)
    {
        _opacityHandler->SetAlpha(alpha);
    }
}

IStateController* StateBase::GetStateController()
{
    // The lookup repeats while the kept reference is empty, so a state asked too early can still
    // find its controller later.
    if (!_stateController)
    {
        _stateController = GetSceneObject().GetComponentInParent<IStateController>(true);
    }
    return _stateController.Get();
}

void StateBase::Enter()
{
    // The flag is set after the event, so on a fresh entry a StateEnter listener that calls
    // CompleteState changes nothing.
    _stateEnter.OnNext(Engine::Unit{});
    _isEntered = true;
}

void StateBase::Exit()
{
    _stateExit.OnNext(Engine::Unit{});
    // Clear, unlike the Dispose used at teardown, leaves the container ready for the next visit.
    // The flag is still set here and during StateExit.
    _exitDisposables.Clear();
    _isEntered = false;
}

void StateBase::InteractFinished()
{
    // Listeners hear of the finished work before the controller is asked to move on.
    RaiseInteractFinished();
    CompleteState();
}

void StateBase::TaskStarted(Services::Task& task)
{
    _stateTaskStarted.OnNext(Engine::Unit{});
    // This is registered with the state and not with the visit, so a task that ends after Exit
    // still raises StateTaskCompleted. The lambda captures this, so the subscription must not
    // outlive the state.
    RegisterDisposable(task.Status().Subscribe(
        [this](const Services::Task::ETaskStatus& status)
        {
            if (status == Services::Task::ETaskStatus::Completed ||
                status == Services::Task::ETaskStatus::Failed)
            {
                TaskCompleted();
            }
        }));
}

Engine::Bounds StateBase::GetBounds() const
{
    if (const auto* collider = GetComponent<Engine::Collider2D>())
    {
        return collider->GetBounds();
    }
    return Engine::Bounds(GetTransform().GetPosition(), Engine::Vector3::Zero());
}

Services::Resources StateBase::GetRewardResources() const
{
    return Services::Resources(GiveResources);
}

Engine::Vector3 StateBase::GetProgressBarPosition() const
{
    // Without a collider the bounds are a single point, so ColliderTop and ColliderCenter both
    // give the object's position.
    switch (ProgressBarPosition)
    {
        case EProgressBarPosition::ColliderTop:
            return Core::Extensions::BoundsExtensions::TopCenter(GetBounds());
        case EProgressBarPosition::ColliderCenter:
            return GetBounds().Center;
        case EProgressBarPosition::Custom:
            return GetTransform().TransformPoint(
                {ProgressBarPositionCustom.X, ProgressBarPositionCustom.Y, 0.0f});
    }
    // Reached when the stored integer matches no case, such as 3.
    throw Engine::ArgumentOutOfRangeException("ProgressBarPosition: " +
                                              std::to_string(static_cast<std::int32_t>(ProgressBarPosition)));
}

bool StateBase::CanProvideResource(Services::EResourceType type) const
{
    const std::vector<Services::EResourceType> given = GetRewardResources().GetUsedTypes();
    return std::find(given.begin(), given.end(), type) != given.end();
}

bool StateBase::IsNeedToShowProgressBar() const
{
    return InteractState == EStateInteractState::Interactable &&
           GetComponent<Engine::Collider2D>() != nullptr && WorkTime >= 1.0f;
}

void StateBase::CompleteState()
{
    if (!_isEntered)
    {
        return;
    }
    IStateController* controller = GetStateController();
    if (controller == nullptr)
    {
        Logging::Log::Error("The state at " + GetSceneObject().GetScenePath() +
                            " has no state controller to complete");
        return;
    }
    controller->CompleteCurrentState();
}

void StateBase::RegisterExitDisposable(Engine::DisposablePtr disposable)
{
    _exitDisposables.Add(std::move(disposable));
}

void StateBase::Dispose()
{
    // The null checks cover a state disposed before its injection. The base goes last.
    if (_highlightHandler != nullptr)
    {
        _highlightHandler->Dispose();
    }
    if (_opacityHandler != nullptr)
    {
        _opacityHandler->Dispose();
    }
    _exitDisposables.Dispose();
    CoreComponent::Dispose();
}

}  // namespace Quorvane::Entities::StateController::States
