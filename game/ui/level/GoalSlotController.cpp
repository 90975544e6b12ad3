/*
 * Finds the parts of a goal line once, at construction, and then writes to them on request. Each
 * setter resolves its stored reference again, so a part that was missing from the start and one
 * destroyed later are both passed over silently.
 */
#include "game/ui/level/GoalSlotController.h"

#include <utility>

#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::UI::CoreGame
{

using Core::Extensions::SceneObjectExtensions;

// The lookups run only here, so a part added or renamed under the view afterwards is not picked
// up.
GoalSlotController::GoalSlotController(Engine::SceneObject& view)
    : _completedIcon(SceneObjectExtensions::Q1(view, "completed"))
    , _countText(SceneObjectExtensions::Q1<Engine::UI::TextLabel>(view, "count"))
    , _icon(SceneObjectExtensions::Q1<Engine::UI::Image>(view, "goal-slot"))
    , _view(&view)
{
}

void GoalSlotController::SetText(std::string text)
{
    if (Engine::UI::TextLabel* label = _countText.Get())
    {
        label->SetText(std::move(text));
    }
}

void GoalSlotController::SetCompleted(bool isCompleted)
{
    if (Engine::SceneObject* mark = _completedIcon.Get())
    {
        mark->SetActive(isCompleted);
    }
}

void GoalSlotController::SetIcon(std::shared_ptr<const Engine::Sprite> sprite)
{
    if (Engine::UI::Image* icon = _icon.Get())
    {
        icon->SetSprite(std::move(sprite));
    }
}

void GoalSlotController::Toggle(bool isActive)
{
    if (Engine::SceneObject* view = _view.Get())
    {
        view->SetActive(isActive);
    }
}

}  // namespace Quorvane::UI::CoreGame
