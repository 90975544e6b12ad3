#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "framework/core/CoreObject.h"
#include "game/level/GoalService.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/UIGoalSlotController.h"

namespace Quorvane::UI::CoreGame
{

// The goals panel of the heads-up display: one slot per goal type of the level, in the order of
// the goal service's map, over the layout's "goal-slot" views (depth-first from the layout's
// object, inactive ones included). A slot shows its type's icon and how many of its goals are still
// open, and the check mark once none is. Types beyond the last slot are not shown; slots beyond the
// last type are hidden. Filled once at initialisation, then changed only by completed goals. One
// instance per level scope, after the goal service; main thread only.
class UIGoalPanel final : public Core::CoreObject
{
public:
    static constexpr const char* SlotName = "goal-slot";

    using Dependencies = Engine::DI::Deps<GameLayout, Services::GoalService>;

    // Builds a slot over each "goal-slot" view. Throws InvalidOperationException for a view that
    // cannot be a slot.
    UIGoalPanel(std::shared_ptr<GameLayout> layout, std::shared_ptr<Services::GoalService> goalService);

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Takes the goal types, follows completions for the panel's lifetime and fills the slots.
    void Initialize() override;
    // Shows each goal type's count of goals (all of them) and the first goal's icon where it has
    // one, and hides the spare slots.
    void InitSlots();

private:
    void HandleCompleted(const Services::Goal& goal);

    std::shared_ptr<Services::GoalService> _goalService;
    std::vector<std::unique_ptr<UIGoalSlotController>> _slots;
    Services::GoalService::GoalMap _goals;
    std::vector<std::string> _goalTypes;
};

}  // namespace Quorvane::UI::CoreGame
