#pragma once

#include <cstdint>

namespace Quorvane::Entities::StateController::States
{

// Whether an object blocks its way point while it is in a state. Stored as a 32-bit integer.
enum class EStatePathStatus : std::int32_t
{
    // The object stands on its way point and blocks it.
    Blocked = 0,
    // The object is not attached to the way-point graph.
    Free = 1,
};

// The path a task on a state needs to the object. Stored as a 32-bit integer.
enum class EStatePathRequire : std::int32_t
{
    NotBlocked = 0,
    Direct = 1,
    Any = 2,
};

// Whether a tap on the object in a state makes a task. Stored as a 32-bit integer.
enum class EStateInteractState : std::int32_t
{
    Interactable = 0,
    NotInteractable = 1,
};

// Why a state asks for the player's attention. Stored as a 32-bit integer.
enum class EAttentionType : std::int32_t
{
    // The object blocks the path to an object the player tapped.
    PathBlocked = 0,
};

// What a state hears when work on it starts.
struct InteractData
{
    // Seconds the work will take: the work time divided by the worker's work speed.
    float PredictedTime = 0.0f;
};

}  // namespace Quorvane::Entities::StateController::States
