#pragma once

#include <variant>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Quorvane::Services
{

// Where the level's tap-and-drag controller stands with the current press. Each record is one
// case of InputState; a target reads none once its object is destroyed.

// No press is being handled.
struct InputStateEmpty
{
};

// A press that is not yet a tap or a drag.
struct InputStateDownPrepare
{
    Engine::Ref<Engine::SceneObject> Target;
    // Screen pixels of the press.
    Engine::Vector3 ScreenPoint;
    // Seconds the press may be held before it becomes a drag.
    float Timeout = 1.0f;
};

// A tap, processed in the next late step.
struct InputStateAction
{
    Engine::Ref<Engine::SceneObject> Target;
};

// A drag of the view.
struct InputStateMoving
{
    // Screen pixels of the press.
    Engine::Vector3 StartPoint;
    // World position of the main camera when the drag began.
    Engine::Vector3 CameraOrigin;
};

// The tap or drag is over; the state empties in the next late step.
struct InputStateFinished
{
};

// Exactly one of the five records; its index follows the order above.
using InputState = std::variant<InputStateEmpty, InputStateDownPrepare, InputStateAction, InputStateMoving,
                                InputStateFinished>;

}  // namespace Quorvane::Services
