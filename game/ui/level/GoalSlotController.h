#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Quorvane::UI::CoreGame
{

// A goal type's line in a window's goal summary, over a view that holds (itself or among its
// descendants, inactive ones included) the completed mark "completed", the label of an object
// "count" and the image of an object "goal-slot". A part the view lacks is left alone by the calls
// that would set it. Main thread only.
class GoalSlotController final
{
public:
    explicit GoalSlotController(Engine::SceneObject& view);

    void SetText(std::string text);
    // Shows or hides the completed mark.
    void SetCompleted(bool isCompleted);
    void SetIcon(std::shared_ptr<const Engine::Sprite> sprite);
    // Shows or hides the whole view.
    void Toggle(bool isActive);

private:
    Engine::Ref<Engine::SceneObject> _completedIcon;
    Engine::Ref<Engine::UI::TextLabel> _countText;
    Engine::Ref<Engine::UI::Image> _icon;
    Engine::Ref<Engine::SceneObject> _view;
};

}  // namespace Quorvane::UI::CoreGame
