/*
 * Lets the base take the count, then switches the label and check objects on or off: 2 shows the
 * number, 0 the check, and a negative count neither. Either part may be absent and is then
 * skipped.
 */
#include "game/ui/level/UIGoalSlotController.h"

#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::UI::CoreGame
{

UIGoalSlotController::UIGoalSlotController(Engine::SceneObject& view)
    : UIIconAndTextSlotController(view)
    , _check(Core::Extensions::SceneObjectExtensions::Q1<Engine::UI::Image>(view, "check"))
{
}

void UIGoalSlotController::SetCount(std::int32_t count)
{
    UIIconAndTextSlotController::SetCount(count);
    if (Engine::UI::TextLabel* text = GetTextLabel())
    {
        text->GetSceneObject().SetActive(count > 0);
    }
    if (Engine::UI::Image* check = _check.Get())
    {
        check->GetSceneObject().SetActive(count == 0);
    }
}

}  // namespace Quorvane::UI::CoreGame
