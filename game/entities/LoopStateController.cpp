/*
 * Steps through the states by index and wraps round past the last one.
 */
#include "game/entities/LoopStateController.h"

namespace Quorvane::Entities::StateController
{

void LoopStateController::CompleteCurrentState()
{
    int next = GetCurrentStateIndex() + 1;
    if (next > GetLatestStateIndex())
    {
        // With a last index of 4 and LoopStartIndex 2, the order from 3 is 3, 4, 2, 3.
        next = LoopStartIndex;
    }
    // A refused index leaves the current state in place and raises nothing.
    if (!AcceptsStateIndex(next))
    {
        return;
    }
    const bool interactStateChanged = AdvanceTo(next);
    RaiseStateChanged();
    if (interactStateChanged)
    {
        UpdateObjectOutline();
    }
}

bool LoopStateController::CanProvideResource(Services::EResourceType type) const
{
    return CanProvideResourceIn(0, GetLatestStateIndex(), type);
}

}  // namespace Quorvane::Entities::StateController
