/*
 * Sets the object to a fixed active flag and does not flip it, so a second run asks for the same
 * result.
 */
#include "game/entities/StateActionToggleSceneObject.h"

#include "engine/core/Exceptions.h"

namespace Quorvane::Entities::StateController::Actions
{

void StateActionToggleSceneObject::Execute(States::IState& /*state*/)
{
    if (!Target)
    {
        throw Engine::ArgumentNullException("Target");
    }
    Target->SetActive(Activate);
}

}  // namespace Quorvane::Entities::StateController::Actions
