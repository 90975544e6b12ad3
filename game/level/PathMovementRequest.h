#pragma once

#include "game/level/MovementController.h"
#include "game/level/PathSeeker.h"
#include "game/level/PathTarget.h"

namespace Quorvane::Services
{

// What a walker's mover is asked to do: where to go, and what to do if the way is lost.
class PathMovementRequest
{
public:
    PathTarget Target;
    // Whether the walk ends on the target's way point or the one before it; a point list ignores it.
    PathSeeker::EPathMode PathMode = PathSeeker::EPathMode::Inclusive;
    MovementController::EPathBecameBlockedBehaviour PathBecameBlockedBehaviour =
        MovementController::EPathBecameBlockedBehaviour::Stop;
};

}  // namespace Quorvane::Services
