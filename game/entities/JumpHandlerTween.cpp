/*
 * Ends a position punch together with its handler, after the base has done its own teardown.
 */
#include "game/entities/JumpHandlerTween.h"

namespace Quorvane::Entities::StateController::Handlers
{

void JumpHandlerTween::HandleDestroyed()
{
    JumpHandler::HandleDestroyed();
    if (_currentTween.IsPlaying())
    {
        _currentTween.Kill();
    }
}

}  // namespace Quorvane::Entities::StateController::Handlers
