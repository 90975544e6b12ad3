#pragma once

#include <memory>

#include "engine/core/Disposable.h"
#include "engine/di/IObjectResolver.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/entities/IRunnerFacade.h"
#include "game/entities/MoveStateTargetSelector.h"
#include "game/entities/State.h"
#include "game/level/MovementController.h"

namespace Quorvane::Entities::StateController::States
{

// Relocates its whole object: the runner placed under the state by the designer appears at the
// object, walks the way-point graph to the point its target selector chooses (stopping at the way
// point before it), and on arrival the target's controller (if any) completes its current state,
// the object moves to the point, the runner hides and this state completes. Every entry reuses the
// same runner. It is entered by its controller only: it can never be tapped. Injected by the level
// scope; main thread only.
class MoveState final : public State
{
public:
    // Authored: where to go, and what the runner does when its path becomes blocked.
    std::shared_ptr<MoveStateTargetSelector> Target;
    Services::MovementController::EPathBecameBlockedBehaviour PathBlockedBehavior =
        Services::MovementController::EPathBecameBlockedBehaviour::WaitForPath;
    // Authored: the runner's scope under the state's object.
    Engine::Ref<IRunnerFacade> Facade;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Keeps the level scope and makes the state not interactable.
    void MoveStateConstructor(Engine::DI::IObjectResolver& resolver);

    // Shows the runner at the object and, once its scope is built (checked once a frame during this
    // visit), sends it. A selector that fails ("Variable is empty", "Object not found"), at the
    // start or on arrival, is logged at Error with the state's scene path and the state stays
    // current.
    void Enter() override;
    // Ends the wait for the runner and the watch of its arrival.
    void Exit() override;
    void Dispose() override;

private:
    Engine::Task<void> Send(Engine::CancellationToken visit);
    void Arrive(const Engine::Vector3& point);
    void LogFailure(const std::string& what) const;

    std::weak_ptr<Engine::DI::IObjectResolver> _resolver;
    Engine::CancellationTokenSource _visit;
    // The watch of the runner's arrival during the visit.
    Engine::DisposablePtr _arrival;
};

}  // namespace Quorvane::Entities::StateController::States
