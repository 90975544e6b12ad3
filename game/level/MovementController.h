#pragma once

#include <cstdint>
#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/math/Vector3.h"
#include "framework/core/CoreObject.h"
#include "game/level/SpeedModifiers.h"

namespace Engine
{
class Transform;
}

namespace Quorvane::Core::Services
{
class PauseService;
}

namespace Quorvane::Entities
{
class LevelContextService;
}

namespace Quorvane::Services
{

class EffectsController;
class PathMovementRequest;
class PathSeeker;
class WayPointPathGraph;
class WorkerSettings;
class WorkerSpeedMultiplier;

// The mover of one walker, worker or runner alike: takes a movement request, hands its target to
// the walker's path seeker and walks the walker's transform along the seeker's points each frame,
// at WorkerSettings::Speed times the speed factors times the level's remote multiplier. When the
// way is lost the request's behaviour decides: stop, jump to the end, wait for the graph to change,
// walk on regardless, or jump only if the end is connected to home. An unreachable target is no
// error: a caller waiting on IsReached sees the mover idle.
//
// One per walker scope, which initialises it and ticks it every frame after the seeker; the seeker
// is ticked again within each step of the walk. A paused level freezes every mode. Main thread
// only.
class MovementController final : public Core::CoreObject, public Engine::DI::ITickable
{
public:
    // What to do when the path is lost or becomes blocked while walking. Stored as a 32-bit integer.
    enum class EPathBecameBlockedBehaviour : std::int32_t
    {
        Stop = 0,
        // Jump with effects to the seeker's target position.
        SkipAndTeleport = 1,
        // Stand until the graph changes, then search again.
        WaitForPath = 2,
        // Walk a blocked path as if it were free.
        Ignore = 3,
        // Jump with effects to the seeker's target position only when that is connected to home.
        MustConnectedToHome = 4,
    };

    enum class EMode : std::int32_t
    {
        Idle = 0,
        Running = 1,
        WaitingForPath = 2,
    };

    // A pass of the walk that lands on a point lets the next pass drop it, so one frame makes at
    // most this many, whatever the number of points on the way.
    static constexpr int MaxPassesPerFrame = 100;
    // A frame's walking distance at or below this moves nothing.
    static constexpr float MinStep = 0.001f;

    using Dependencies = Engine::DI::Deps<PathSeeker, Core::Services::PauseService, Engine::Transform,
                                          WorkerSettings, EffectsController, WayPointPathGraph,
                                          WorkerSpeedMultiplier, Entities::LevelContextService>;

    // Registers the mover as a singleton of the walker's scope, as itself; register it after the
    // walker's PathSeeker.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // `transform` is the walker's.
    MovementController(std::shared_ptr<PathSeeker> pathSeeker,
                       std::shared_ptr<Core::Services::PauseService> pauseService,
                       std::shared_ptr<Engine::Transform> transform,
                       std::shared_ptr<WorkerSettings> workerSettings,
                       std::shared_ptr<EffectsController> effectsController,
                       std::shared_ptr<WayPointPathGraph> wayPointPathGraph,
                       std::shared_ptr<WorkerSpeedMultiplier> speedMultiplier,
                       std::shared_ptr<Entities::LevelContextService> levelContextService);
    ~MovementController() override;

    // Follows the graph's PathChanged until disposal: a request waiting for a path searches again.
    void Initialize() override;

    // Replaces the current request: a point or an object becomes the seeker's target (with the
    // request's path mode), a point list its path; the mover runs, and the seeker accepts a
    // blocked path exactly when the behaviour is Ignore. A target object already destroyed leaves
    // the mover idle.
    void RequestMovement(const PathMovementRequest& request);
    // Idle: arrived, stopped, jumped, or never sent anywhere.
    bool IsReached() const { return _currentMode == EMode::Idle; }
    EMode GetMode() const { return _currentMode; }
    // Forgets the request and resets the seeker; the mover is idle.
    void Reset();

    // Puts the walker at `point` at once. Its trails are cleared and its playing particle systems
    // start again, so nothing streaks across the jump.
    void TeleportTransform(const Engine::Vector3& point);
    // The same, with the walker's teleport effects where it leaves and at `point`.
    void TeleportTransformWithEffect(const Engine::Vector3& point);

    void AddSpeedModifier(std::int32_t id, float factor) { _speedModifier.Add(id, factor); }
    void RemoveSpeedModifier(std::int32_t id) { _speedModifier.Remove(id); }
    // The product of the running speed factors; the walk animation's speed follows it.
    float GetSpeedModifier() { return _speedModifier.GetModifier(); }

    // One frame: acts on a lost path by the request's behaviour, stops on arrival, else walks.
    // Throws ArgumentOutOfRangeException for a mode or behaviour outside the listed values.
    void Tick() override;

private:
    // Whether the frame goes on to the walk.
    bool ActOnLostPath();
    void JumpIfConnectedToHome();
    void Move();
    void OnPathChanged();

    EMode _currentMode = EMode::Idle;
    std::shared_ptr<PathSeeker> _pathSeeker;
    std::shared_ptr<Core::Services::PauseService> _pauseService;
    std::shared_ptr<Engine::Transform> _transform;
    std::shared_ptr<WorkerSettings> _workerSettings;
    SpeedModifiers _speedModifier;
    std::shared_ptr<EffectsController> _effectsController;
    // None without a request.
    std::unique_ptr<PathMovementRequest> _currentRequest;
    std::shared_ptr<WayPointPathGraph> _wayPointPathGraph;
    std::shared_ptr<WorkerSpeedMultiplier> _speedMultiplier;
    std::shared_ptr<Entities::LevelContextService> _levelContextService;
};

}  // namespace Quorvane::Services
