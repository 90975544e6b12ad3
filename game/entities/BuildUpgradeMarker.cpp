/*
 * Picks one of four signs from the stock's answer and the build phase, and switches the others off
 * on each call. With BuildMaxState 1, index 1 shows a build sign and index 2 an upgrade sign.
 */
#include "game/entities/BuildUpgradeMarker.h"

#include "game/entities/IStateController.h"

namespace Quorvane::Entities
{

void BuildUpgradeMarker::ShowAviability(bool available, StateController::IStateController& controller)
{
    const bool building = controller.GetCurrentStateIndex() <= BuildMaxState;
    SetActive(BuildSprites.On, available && building);
    SetActive(BuildSprites.Off, !available && building);
    SetActive(UpgradeSprites.On, available && !building);
    SetActive(UpgradeSprites.Off, !available && !building);
}

}  // namespace Quorvane::Entities
