/*
 * Finds the controller on Target and leaves the waiting, including a controller that is complete
 * already, to the base's WaitForCompletion.
 */
#include "game/entities/WaitUntilStateControllerCompleted.h"

#include "framework/logging/Log.h"
#include "game/entities/IStateController.h"

namespace Quorvane::Entities::StateController::Conditions
{

void WaitUntilStateControllerCompleted::Initialize(States::IState& state)
{
    // Set ahead of the early return, since Dispose dereferences the bag whether or not a wait
    // began.
    _compositeDisposable = std::make_shared<Engine::CompositeDisposable>();
    IStateController* controller = Target ? Target->GetComponent<IStateController>() : nullptr;
    if (!Logging::Log::Assert(controller != nullptr,
                              "Target state controller is null, for " + ScenePathOf(state)))
    {
        return;
    }
    WaitForCompletion(*controller);
}

std::vector<Engine::SceneObject*> WaitUntilStateControllerCompleted::GetReferencedObjects() const
{
    return ReferencedOf(Target);
}

}  // namespace Quorvane::Entities::StateController::Conditions
