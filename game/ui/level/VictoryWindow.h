#pragma once

#include <cstdint>
#include <memory>

#include "framework/windows/UIBaseWindow.h"
#include "game/common/LevelReferences.h"
#include "game/economy/ILevelRewardService.h"
#include "game/ui/level/UITimebar.h"

namespace Quorvane::UI::CoreGame
{

// What the victory window is opened with.
struct VictoryWindowArguments
{
    // The level's reward, always shown multiplied.
    Services::ILevelRewardService::RewardWithMultiplier Rewards{};
    // Passed on to the saved result of the level.
    bool IsPuzzleCollected = false;
    // The won level.
    Quorvane::Common::LevelReference Level{};
    // The stars earned, 0 to 3.
    std::int32_t Stars = 0;
    // Passed on to the saved result of the level as its time.
    std::int32_t Time = 0;
    // The heads-up time bar, whose star marks fly into the window.
    std::shared_ptr<UITimebar> TimeBar{};
};

// The last screen of a won core level, opened in the level window manager once the level's goals
// are done. This first version only keeps what it was opened with: it shows nothing, saves nothing
// and never leaves the level.
class VictoryWindow final : public Core::UI::UIBaseWindow<VictoryWindowArguments>
{
};

}  // namespace Quorvane::UI::CoreGame
