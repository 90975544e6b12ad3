/*
 * Sets the two signs to opposite states from one flag whenever availability is shown.
 */
#include "game/entities/AviabilityDisplay.h"

namespace Quorvane::Entities
{

void AviabilityDisplay::ShowAviability(bool available, StateController::IStateController&)
{
    SetActive(OnState, available);
    SetActive(OffState, !available);
}

}  // namespace Quorvane::Entities
