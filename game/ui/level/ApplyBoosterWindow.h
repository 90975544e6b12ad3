#pragma once

#include "engine/tasks/Task.h"
#include "framework/windows/UIBaseWindow.h"
#include "game/data/DataObjects.h"

namespace Quorvane::UI::CoreGame
{

// The short scene the level plays for each booster taken into it; its argument is the booster.
// This first version plays no animation: it destroys itself as soon as its opening is done, so
// the opener's Show ends with a handle that reads none.
class ApplyBoosterWindow final : public Core::UI::UIBaseWindow<DataObjects::FromBalancy::BoosterType>
{
public:
    // The standard opening, then the window's object is destroyed (no closing animation).
    Engine::Task<void> Show() override;
};

}  // namespace Quorvane::UI::CoreGame
