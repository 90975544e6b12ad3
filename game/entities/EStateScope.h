#pragma once

#include <cstdint>

namespace Quorvane::Entities::StateController
{

// The variable store an action or a selector uses. Stored as a 32-bit integer.
enum class EStateScope : std::int32_t
{
    // The state's own store; only states with a scope of their own have one.
    State = 0,
    // The store of the state's controller.
    StateController = 1,
    // The level's store (ActionSceneScope).
    Scene = 2,
};

}  // namespace Quorvane::Entities::StateController
