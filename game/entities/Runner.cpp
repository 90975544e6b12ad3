/*
 * Passes movement orders to the mover and turns the figure towards the seeker's next point. Each
 * order is followed by a turn, and Update repeats the turn every frame before it reports an idle
 * mover. The services arrive by injection and are dropped by Dispose, so orders belong between the
 * two.
 */
#include "game/entities/Runner.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/level/PathMovementRequest.h"

namespace Quorvane::Entities
{

void Runner::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &Runner::RunnerConstruct);
}

void Runner::RunnerConstruct(std::shared_ptr<RunnerDirectionalAnimator> directionalAnimator,
                             std::shared_ptr<Services::MovementController> movementController,
                             std::shared_ptr<Services::PathSeeker> pathSeeker)
{
    _directionalAnimator = std::move(directionalAnimator);
    _movementController = std::move(movementController);
    _pathSeeker = std::move(pathSeeker);
}

void Runner::SetTarget(const Engine::Vector3& position, Services::PathSeeker::EPathMode pathMode,
                       Services::MovementController::EPathBecameBlockedBehaviour blocked)
{
    Services::PathMovementRequest request;
    request.Target = position;
    request.PathMode = pathMode;
    request.PathBecameBlockedBehaviour = blocked;
    _movementController->RequestMovement(request);
    // After the request, so the facing follows the new order and not the previous walk.
    FaceTheWay();
}

void Runner::SetPath(std::vector<Engine::Vector3> points)
{
    // Only the target is set; the path mode and the blocked behaviour keep the request's defaults.
    Services::PathMovementRequest request;
    request.Target = std::move(points);
    _movementController->RequestMovement(request);
    FaceTheWay();
}

void Runner::Update()
{
    if (_movementController == nullptr)
    {
        return;
    }
    FaceTheWay();
    if (_movementController->IsReached())
    {
        // Last in the frame, so a subscriber may send the runner on or dispose it without later
        // code here using the services.
        _onFinished.OnNext(Engine::Unit{});
    }
}

void Runner::Dispose()
{
    _directionalAnimator.reset();
    _movementController.reset();
    _pathSeeker.reset();
}

void Runner::FaceTheWay()
{
    // Without a next point the seeker answers the world origin, which is no direction of the walk.
    if (!_pathSeeker->IsPathExists() || _pathSeeker->IsPathCompleted())
    {
        return;
    }
    // From (2, 1) to a next point at (5, 1) the way is (3, 0). Z plays no part in the facing.
    const Engine::Vector3 way =
        _pathSeeker->GetDesiredPosition() - GetSceneObject().GetTransform().GetPosition();
    _directionalAnimator->SetDireciton(Engine::Vector2{way.X, way.Y});
}

}  // namespace Quorvane::Entities
