#pragma once

#include <cstdint>

#include "framework/core/CoreComponent.h"

namespace Quorvane::Services
{

// The kinds of workers, by which the worker registry keeps them. The two named kinds are heroes,
// who go back to their own start position when idle. Stored as a 32-bit integer.
enum class EWorkerType : std::int32_t
{
    Standard = 0,
    Elvarin = 1,
    Morvath = 2,
};

// A worker of the level's crew, a scene component that the player commands through tasks. For
// now it carries what the level's objects name of it: how a worker works at an object.
class Worker final : public Core::CoreComponent
{
public:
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
};

}  // namespace Quorvane::Services
