/*
 * Shows the level's goals by pairing two lists by index: the type at _goalTypes[i] belongs to the
 * view at _slots[i]. Initialize takes the goal map, lists its keys, subscribes to completions and
 * fills the slots; each completion then finds its slot through the same index. The order of
 * _goalTypes must therefore not change after the slots are filled.
 */
#include "game/ui/level/UIGoalPanel.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Quorvane::UI::CoreGame
{

UIGoalPanel::UIGoalPanel(std::shared_ptr<GameLayout> layout,
                         std::shared_ptr<Services::GoalService> goalService)
    : _goalService(std::move(goalService))
    , _slots(UIIconAndTextSlotController::CreateAll<UIGoalSlotController>(layout->GetSceneObject(), SlotName))
{
}

void UIGoalPanel::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<UIGoalPanel>().AsSelf();
}

void UIGoalPanel::Initialize()
{
    _goals = _goalService->GetGoals();
    _goalTypes.clear();
    for (const auto& [id, goals] : _goals)
    {
        _goalTypes.push_back(id);
    }
    // The stream completes once every goal is done; that end needs nothing from the panel.
    RegisterDisposable(_goalService->GoalCompleted().Subscribe([this](Services::Goal* const& goal)
                                                               { HandleCompleted(*goal); }));
    InitSlots();
}

void UIGoalPanel::InitSlots()
{
    for (std::size_t i = 0; i < _slots.size(); ++i)
    {
        UIGoalSlotController& slot = *_slots[i];
        // With 5 slots and 3 types, slots 3 and 4 are hidden.
        if (i >= _goalTypes.size())
        {
            slot.SetActive(false);
            continue;
        }
        slot.SetActive(true);
        const std::vector<Engine::Ref<Services::Goal>>& goals = _goals.At(_goalTypes[i]);
        slot.SetCount(static_cast<std::int32_t>(goals.size()));
        // An empty list, a goal that is gone or a missing icon leaves the slot's sprite as it was.
        const Services::Goal* first = goals.empty() ? nullptr : goals.front().Get();
        if (first != nullptr && first->Icon.Asset() != nullptr)
        {
            slot.SetSprite(first->Icon.Asset());
        }
    }
}

void UIGoalPanel::HandleCompleted(const Services::Goal& goal)
{
    const auto type = std::find(_goalTypes.begin(), _goalTypes.end(), goal.Id);
    const auto index = static_cast<std::size_t>(type - _goalTypes.begin());
    // For an unknown type the index equals _goalTypes.size(), which can still be the number of a
    // spare slot, so the end test is needed beside the range test.
    if (type == _goalTypes.end() || index >= _slots.size())
    {
        return;
    }
    const std::vector<Engine::Ref<Services::Goal>>& goals = _goals.At(goal.Id);
    // Recounts from the goals instead of subtracting one, so a repeated notification does no harm:
    // 3 goals with 1 completed give 2 each time. A destroyed goal does not count as open, and the
    // finished goal drops out only if IsCompleted is already true by now.
    const auto open = std::count_if(goals.begin(), goals.end(),
                                    [](const Engine::Ref<Services::Goal>& candidate)
                                    { return candidate && !candidate->IsCompleted().Value(); });
    _slots[index]->SetCount(static_cast<std::int32_t>(open));
}

}  // namespace Quorvane::UI::CoreGame
