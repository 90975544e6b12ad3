#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/ui/level/UIIconAndTextSlotController.h"

namespace Quorvane::UI::CoreGame
{

// A goal slot of the heads-up display: the goal type's icon and the number of its goals still
// open, which gives way to the check mark (the view's first image on an object named "check") once
// none is left. Main thread only.
class UIGoalSlotController final : public UIIconAndTextSlotController
{
public:
    // Throws InvalidOperationException as the base does; a view without a check shows none.
    explicit UIGoalSlotController(Engine::SceneObject& view);

    // Shows `count` at once; the number only while it is above 0, the check only at 0.
    void SetCount(std::int32_t count) override;

private:
    Engine::Ref<Engine::UI::Image> _check;
};

}  // namespace Quorvane::UI::CoreGame
