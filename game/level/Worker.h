#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "framework/core/CoreComponent.h"
#include "game/data/DataObjects.h"
#include "game/level/Resources.h"

namespace Quorvane::Services
{

class Task;

// The kinds of workers, by which the worker registry keeps them. The two named kinds are heroes,
// who go back to their own start position when idle. Stored as a 32-bit integer.
enum class EWorkerType : std::int32_t
{
    Standard = 0,
    Elvarin = 1,
    Morvath = 2,
};

// A worker of the level's crew, a scene component that the player commands through tasks. The
// worker registry and the task queue reach a worker only through the operations below: its kind,
// whether it is free, its scene object, position and start position, the start and the cancel of its part of
// a task, a walk to free ground, the speed boosters and the bag it carries. Main thread only.
class Worker : public Core::CoreComponent
{
public:
    // Stored as a 32-bit integer.
    enum class EStatus : std::int32_t
    {
        Free = 0,
        Busy = 1,
    };

    // The work animation a state asks its workers for. Stored as a 32-bit integer.
    enum class EWorkType : std::int32_t
    {
        None = -1,
        Interacting = 0,
        Picking = 1,
        Digging = 2,
        Building = 3,
        Chopping = 4,
        // The worker is hidden inside the object while it works.
        Hidden = 5,
    };

    using BoosterType = DataObjects::FromBalancy::BoosterType;

    // Authored.
    EWorkerType Type = EWorkerType::Standard;

    // Where the worker stood when it registered; a hero goes back there when idle.
    virtual Engine::Vector3 GetStartPosition() const = 0;
    // Busy while the worker has a task or priority work queued.
    virtual EStatus GetStatus() const = 0;
    // Starts the worker's part of `task`, as its main worker or as an assistant. Called by the task
    // queue only.
    virtual void RunTask(std::shared_ptr<Task> task, bool isMain) = 0;
    // Forgets the task, empties the bag and drops the queued work.
    virtual void CancelCurrentTask() = 0;
    // Walks to `point` on free ground; false when no path leads there.
    virtual bool RunFreeMovementTask(const Engine::Vector3& point) = 0;
    // Only the speed boosters act on a worker; the others are ignored.
    virtual void ApplyBooster(BoosterType boosterType) = 0;
    virtual void StopBooster(BoosterType boosterType) = 0;
    // The resources the worker carries, the bag itself.
    virtual const std::shared_ptr<Resources>& GetBag() const = 0;
};

}  // namespace Quorvane::Services
