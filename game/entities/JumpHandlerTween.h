#pragma once

#include "engine/tweens/Tween.h"
#include "game/entities/JumpHandler.h"

namespace Quorvane::Entities::StateController::Handlers
{

// Bounces by punching the object's local position up and back; a bounce while one runs is
// dropped, so a burst of work hits gives one punch at a time.
class JumpHandlerTween final : public JumpHandler
{
protected:
    void Jump() override { Punch(_currentTween); }
    // A punch still running is killed where it is.
    void HandleDestroyed() override;

private:
    Engine::Tweens::Tween _currentTween;
};

}  // namespace Quorvane::Entities::StateController::Handlers
