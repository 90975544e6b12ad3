/*
 * Sends a runner to a target point and completes the state once it arrives. Enter starts the Send
 * task, which waits for the runner to be built, asks the selector for the point, starts the walk
 * and subscribes Arrive; Arrive finishes the move on both sides. The token of _visit ties the wait
 * to a single entry. The level scope is locked anew before each use, and a failed selector leaves
 * the state current.
 */
#include "game/entities/MoveState.h"

#include <exception>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/LoopAwaitables.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"
#include "game/entities/IStateController.h"
#include "game/entities/Runner.h"

namespace Quorvane::Entities::StateController::States
{

void MoveState::Inject(Engine::DI::IObjectResolver& resolver)
{
    State::Inject(resolver);
    Engine::DI::CallConstruct(resolver, this, &MoveState::MoveStateConstructor);
}

void MoveState::MoveStateConstructor(Engine::DI::IObjectResolver& resolver)
{
    // Kept as a weak reference, so the state does not hold the level scope alive; each use must
    // lock it and handle null.
    _resolver = resolver.weak_from_this();
    InteractState = EStateInteractState::NotInteractable;
}

void MoveState::Enter()
{
    State::Enter();
    IStateController* controller = GetStateController();
    if (controller == nullptr || !Facade)
    {
        LogFailure(controller == nullptr ? "it has no controller" : "it has no runner");
        return;
    }
    Engine::SceneObject& runner = Facade->GetRunnerObject();
    // Only a hidden runner is placed here; one already showing keeps its position until Send
    // places it.
    if (!runner.IsActiveSelf())
    {
        runner.SetActive(true);
        runner.GetTransform().SetPosition(controller->GetSceneObject().GetTransform().GetPosition());
    }
    Run([this](Engine::CancellationToken visit) { return Send(visit); }, _visit.Token()).Forget();
}

Engine::Task<void> MoveState::Send(Engine::CancellationToken visit)
{
    // Only a visit still running goes on: a wait that outlived its visit would send the runner
    // for a state already left.
    const Engine::Ref<IRunnerFacade> facade = Facade;
    // A facade that goes away also ends the wait; the check after it then logs the failure instead
    // of waiting on.
    auto isBuilt = [facade] { return !facade || facade->GetBuiltRunner() != nullptr; };
    co_await Engine::WaitUntil(std::move(isBuilt), visit);
    const std::shared_ptr<Engine::DI::IObjectResolver> resolver = _resolver.lock();
    IStateController* controller = GetStateController();
    // The wait may have lasted many frames, so what Enter checked has to be checked again.
    if (!Facade || resolver == nullptr || controller == nullptr || Target == nullptr)
    {
        LogFailure("it has no runner, level or target");
        co_return;
    }
    Engine::Vector3 point;
    try
    {
        // The task was started with Forget, so no caller awaits it: a selector's exception has to
        // be handled here.
        point = Target->GetTargetPosition(*resolver, *this);
    }
    catch (const std::exception& error)
    {
        LogFailure(error.what());
        co_return;
    }
    Engine::SceneObject& object = Facade->GetRunnerObject();
    // Placed again because the object may have moved during the wait, and before activation so
    // that a hidden runner does not appear at its old spot.
    object.GetTransform().SetPosition(controller->GetSceneObject().GetTransform().GetPosition());
    object.SetActive(true);
    Runner& runner = *Facade->GetBuiltRunner();
    runner.SetTarget(point, Services::PathSeeker::EPathMode::Exclusive, PathBlockedBehavior);
    _arrival = runner.OnFinished().Subscribe([this, point](const Engine::Unit&) { Arrive(point); });
    // Ties the watch to this visit. The runner reports its arrival repeatedly, and a watch left
    // over would call Arrive again after the state was left.
    RegisterExitDisposable(_arrival);
}

void MoveState::Arrive(const Engine::Vector3& point)
{
    const std::shared_ptr<Engine::DI::IObjectResolver> resolver = _resolver.lock();
    IStateController* controller = GetStateController();
    if (resolver == nullptr || controller == nullptr)
    {
        return;
    }
    try
    {
        if (IStateController* target = Target->GetTargetController(*resolver, *this))
        {
            // Done before anything is moved or hidden: if this throws, the object stays where it
            // is and the runner stays visible.
            target->CompleteCurrentState();
        }
    }
    catch (const std::exception& error)
    {
        // The runner keeps reporting its arrival every frame: one line is enough, and the state
        // stays current.
        _arrival->Dispose();
        LogFailure(error.what());
        return;
    }
    controller->GetSceneObject().GetTransform().SetPosition(point);
    if (Facade)
    {
        Facade->GetRunnerObject().SetActive(false);
    }
    // Comes last, so the object already stands at the point and the runner is hidden when the
    // state completes.
    CompleteState();
}

void MoveState::Exit()
{
    State::Exit();
    _visit.Cancel();
    // A cancelled source stays cancelled, so the next entry needs a new one; without it, the next
    // wait would be cancelled from the start.
    _visit = Engine::CancellationTokenSource();
}

void MoveState::Dispose()
{
    State::Dispose();
    _visit.Cancel();
}

void MoveState::LogFailure(const std::string& what) const
{
    Logging::Log::Error("The move of " +
                        Core::Extensions::SceneObjectExtensions::GetScenePath(GetSceneObject()) +
                        " failed: " + what);
}

}  // namespace Quorvane::Entities::StateController::States
