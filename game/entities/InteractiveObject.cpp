/*
 * Finds the state controller beside this component and caches it in a reference that is checked on
 * each call, so a controller destroyed and replaced meanwhile is looked up afresh.
 */
#include "game/entities/InteractiveObject.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"

namespace Quorvane::Entities
{

StateController::IStateController& InteractiveObject::GetStateController()
{
    if (!_stateController)
    {
        _stateController = GetComponent<StateController::IStateController>();
    }
    if (!_stateController)
    {
        throw Engine::InvalidOperationException("The interactive object at " +
                                                GetSceneObject().GetScenePath() + " has no state controller");
    }
    return *_stateController;
}

}  // namespace Quorvane::Entities
