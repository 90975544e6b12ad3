/*
 * Moves a walker along the path its seeker supplies, frame by frame, and settles what happens when
 * that path is lost. RequestMovement gives the target to the seeker and keeps a copy of the
 * request. While the mode is Running, Tick first lets ActOnLostPath deal with a missing or blocked
 * path, then checks for completion, then lets Move spend the frame's distance. The request, the
 * mode and the seeker's target belong together, so Reset clears all three. A walker waiting for a
 * path is started again by a change of the graph or by a new request.
 */
#include "game/level/MovementController.h"

#include <string>
#include <variant>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/app-services/PauseService.h"
#include "game/entities/LevelContextService.h"
#include "game/level/EffectsController.h"
#include "game/level/PathDistances.h"
#include "game/level/PathMovementRequest.h"
#include "game/level/PathSeeker.h"
#include "game/level/WayPointPathGraph.h"
#include "game/level/WorkerSettings.h"
#include "game/level/WorkerSpeedMultiplier.h"

namespace Quorvane::Services
{
namespace
{

// How far a playing particle system of a walker runs ahead before it starts again after a jump.
constexpr float TeleportParticleAdvance = 0.1f;

}  // namespace

void MovementController::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<MovementController>().AsSelf();
}

MovementController::MovementController(std::shared_ptr<PathSeeker> pathSeeker,
                                       std::shared_ptr<Core::Services::PauseService> pauseService,
                                       std::shared_ptr<Engine::Transform> transform,
                                       std::shared_ptr<WorkerSettings> workerSettings,
                                       std::shared_ptr<EffectsController> effectsController,
                                       std::shared_ptr<WayPointPathGraph> wayPointPathGraph,
                                       std::shared_ptr<WorkerSpeedMultiplier> speedMultiplier,
                                       std::shared_ptr<Entities::LevelContextService> levelContextService)
    : _pathSeeker(std::move(pathSeeker))
    , _pauseService(std::move(pauseService))
    , _transform(std::move(transform))
    , _workerSettings(std::move(workerSettings))
    , _effectsController(std::move(effectsController))
    , _wayPointPathGraph(std::move(wayPointPathGraph))
    , _speedMultiplier(std::move(speedMultiplier))
    , _levelContextService(std::move(levelContextService))
{
}

MovementController::~MovementController() = default;

void MovementController::Initialize()
{
    CoreObject::Initialize();
    // The handler captures `this`, so the subscription is registered to end with this object.
    RegisterDisposable(
        _wayPointPathGraph->PathChanged().Subscribe([this](const Engine::Unit&) { OnPathChanged(); }));
}

// Replaces the current movement. The new request is stored only after the seeker has its target,
// and the mode returns to Running even if the walker was waiting.
void MovementController::RequestMovement(const PathMovementRequest& request)
{
    // A copy first: the request may be the current one, asked again after a change of the graph.
    auto next = std::make_unique<PathMovementRequest>(request);
    const PathTarget::Value& target = next->Target.Get();
    if (const auto* object = std::get_if<Engine::Ref<Engine::SceneObject>>(&target))
    {
        // The target object is gone. The movement already under way is ended too, rather than left
        // to carry on to its old goal.
        if (!*object)
        {
            Reset();
            return;
        }
        _pathSeeker->SetTarget(*object->Get(), next->PathMode);
    }
    else if (const auto* point = std::get_if<Engine::Vector3>(&target))
    {
        _pathSeeker->SetTarget(*point, next->PathMode);
    }
    else
    {
        // A ready list of points is walked as given, so PathMode plays no part here.
        _pathSeeker->SetPath(std::get<std::vector<Engine::Vector3>>(target));
    }
    // This destroys the old request, which `request` may refer to, so `request` must not be read
    // from here on. `target` stays valid, as it lies in the object being moved in.
    _currentRequest = std::move(next);
    _currentMode = EMode::Running;
    // Set for every request, because the seeker is reused: a Stop request that follows an Ignore
    // one must switch it back to Disallowed.
    _pathSeeker->SetBlockedMode(_currentRequest->PathBecameBlockedBehaviour ==
                                        EPathBecameBlockedBehaviour::Ignore
                                    ? PathSeeker::EBlockedMode::Allowed
                                    : PathSeeker::EBlockedMode::Disallowed);
}

// The seeker loses its target here as well, so a caller that still needs the target position must
// read it first.
void MovementController::Reset()
{
    _currentRequest.reset();
    _currentMode = EMode::Idle;
    _pathSeeker->Reset();
}

// Sets all three coordinates, unlike a normal step in Move, which keeps the walker's Z. Trails are
// cleared because they would otherwise draw a streak across the jump.
void MovementController::TeleportTransform(const Engine::Vector3& point)
{
    _transform->SetPosition(point);
    Engine::SceneObject& walker = _transform->GetSceneObject();
    for (Engine::TrailRenderer* trail : walker.GetComponentsInChildren<Engine::TrailRenderer>())
    {
        trail->Clear();
    }
    // Only the systems playing before the jump start again; playing one also plays its children,
    // which must not count as playing before.
    std::vector<Engine::Effects::ParticleSystem*> playing;
    for (Engine::Effects::ParticleSystem* system :
         walker.GetComponentsInChildren<Engine::Effects::ParticleSystem>())
    {
        if (system->IsPlaying())
        {
            playing.push_back(system);
        }
    }
    for (Engine::Effects::ParticleSystem* system : playing)
    {
        system->Simulate(TeleportParticleAdvance, false);
        system->Clear(true);
        system->Play(true);
    }
}

void MovementController::TeleportTransformWithEffect(const Engine::Vector3& point)
{
    // The effect comes first because it needs the position the walker is leaving, which the jump
    // overwrites.
    _effectsController->PlayTeleportFX(_transform->GetPosition(), point);
    TeleportTransform(point);
}

void MovementController::Tick()
{
    // A pause also holds back the reaction to a lost path: the request stays as it is and is
    // judged on the first tick after the pause.
    if (_pauseService->IsPaused().Value() || _currentRequest == nullptr)
    {
        return;
    }
    switch (_currentMode)
    {
        case EMode::Idle:
        // A waiting walker does not poll for a path; OnPathChanged puts it back to Running.
        case EMode::WaitingForPath:
            return;
        case EMode::Running:
            if (!ActOnLostPath())
            {
                return;
            }
            // When Move finishes a path it merely returns, so the request is usually cleared here,
            // on a later tick.
            if (_pathSeeker->IsPathCompleted())
            {
                Reset();
                return;
            }
            // Waiting for a path (in the frame the wait begins) or walking on regardless can get
            // here without any path: the seeker then offers the world origin, which is nowhere
            // the walker was sent. It stands until a new request or a change of the graph.
            if (_pathSeeker->IsPathExists())
            {
                Move();
            }
            return;
    }
    throw Engine::ArgumentOutOfRangeException(
        "Movement mode " + std::to_string(static_cast<int>(_currentMode)) + " is not a mode of the mover");
}

// Returns true when the tick may go on and false when the request has been ended. Each branch that
// returns false has already called Reset, so the caller must not touch _currentRequest afterwards.
bool MovementController::ActOnLostPath()
{
    if (_pathSeeker->IsPathExists() && !_pathSeeker->IsBecameBlocked())
    {
        return true;
    }
    const EPathBecameBlockedBehaviour behaviour = _currentRequest->PathBecameBlockedBehaviour;
    switch (behaviour)
    {
        case EPathBecameBlockedBehaviour::Stop:
            Reset();
            return false;
        case EPathBecameBlockedBehaviour::SkipAndTeleport:
            // The target is read before Reset makes the seeker forget it.
            TeleportTransformWithEffect(_pathSeeker->GetTargetPosition());
            Reset();
            return false;
        case EPathBecameBlockedBehaviour::WaitForPath:
            // Returning true lets the walker take one more step this frame if a blocked path still
            // exists; from the next tick on it stands still.
            _currentMode = EMode::WaitingForPath;
            return true;
        case EPathBecameBlockedBehaviour::Ignore:
            return true;
        case EPathBecameBlockedBehaviour::MustConnectedToHome:
            JumpIfConnectedToHome();
            Reset();
            return false;
    }
    throw Engine::ArgumentOutOfRangeException("Blocked-path behaviour " +
                                              std::to_string(static_cast<int>(behaviour)) +
                                              " is not a behaviour of the mover");
}

// Jumps to the target only if the graph joins it to the level's start object; otherwise the walker
// stays where it is. The caller ends the request in both cases.
void MovementController::JumpIfConnectedToHome()
{
    const Engine::Vector3 target = _pathSeeker->GetTargetPosition();
    Engine::SceneObject* home = _levelContextService->GetStartObject();
    const WayPoint* homePoint =
        home != nullptr ? _wayPointPathGraph->GetWayPointForConnectedSceneObject(*home) : nullptr;
    // The search begins at the point nearest the target, not the walker, since what matters is
    // whether the destination is connected to home.
    if (_wayPointPathGraph->SearchPath(_wayPointPathGraph->GetNearestWayPoint(target), homePoint).Result() ==
        EPathResult::Success)
    {
        TeleportTransformWithEffect(target);
    }
}

void MovementController::Move()
{
    const float frameTime = Engine::Runtime::Current().GetLoop().Time().DeltaTime;
    // The distance the walker may cover this frame: 0.02 s at speed 3 with multipliers 1.5 and 1
    // gives 0.09 units.
    float budget = frameTime * _workerSettings->Speed.Value() * _speedModifier.GetModifier() *
                   _speedMultiplier->GetValue();
    // Several points can be passed in one frame, so speed does not drop at each of them. Skip
    // points use no budget, so the limit on passes is what bounds a long run of them; the rest
    // waits for the next frame.
    for (int pass = 0; pass < MaxPassesPerFrame && budget > MinStep; ++pass)
    {
        if (_pathSeeker->IsPathCompleted())
        {
            return;
        }
        const WayPoint::EPathPointMoveMode moveMode = _pathSeeker->GetPathPointMoveMode();
        switch (moveMode)
        {
            case WayPoint::EPathPointMoveMode::Skip:
                // The jump precedes the seeker's tick, so the seeker finds the walker already on
                // the point. The budget is untouched, and walking goes on from there in the same
                // frame.
                TeleportTransform(_pathSeeker->GetDesiredPosition());
                _pathSeeker->Tick();
                continue;
            case WayPoint::EPathPointMoveMode::Normal:
            {
                const Engine::Vector3 current = _transform->GetPosition();
                const Engine::Vector3 desired = _pathSeeker->GetDesiredPosition();
                const float distance = PathDistances::PlanarDistance(current, desired);
                // Assumes the point is within reach; only the planar position changes and the
                // walker's own Z is kept.
                Engine::Vector3 next{desired.X, desired.Y, current.Z};
                if (distance > budget)
                {
                    // The point is too far, so the step is cut to the budget along the straight
                    // line. From (0, 0) towards (3, 4) with 2 left, the distance is 5 and the
                    // walker lands on (1.2, 1.6).
                    next.X = current.X + (desired.X - current.X) / distance * budget;
                    next.Y = current.Y + (desired.Y - current.Y) / distance * budget;
                }
                // The seeker judges arrival on where the walker stood before this step, so landing
                // on a point costs one more pass, which moves nothing and drops the point.
                _pathSeeker->Tick();
                _transform->SetPosition(next);
                // Only the ground covered is charged: reaching a point 0.03 away with 0.09 in hand
                // leaves 0.06 for the next one.
                budget -= PathDistances::PlanarDistance(current, next);
                continue;
            }
        }
        // Both cases continue the loop, so only a value outside the enum gets here.
        throw Engine::ArgumentOutOfRangeException(
            "Path point move mode " + std::to_string(static_cast<int>(moveMode)) + " is not a move mode");
    }
}

// Asks again only for a walker that is waiting. If the changed graph still offers no path, the
// next unpaused tick returns it to WaitingForPath, so this can repeat with each change.
void MovementController::OnPathChanged()
{
    if (_currentRequest != nullptr &&
        _currentRequest->PathBecameBlockedBehaviour == EPathBecameBlockedBehaviour::WaitForPath &&
        _currentMode == EMode::WaitingForPath)
    {
        RequestMovement(*_currentRequest);
    }
}

}  // namespace Quorvane::Services
