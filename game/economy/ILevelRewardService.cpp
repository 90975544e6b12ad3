/*
 * Scales a copied item list in place, so a count of 3 with Multiplier 2 comes out as 6 and an
 * empty Reward gives an empty list.
 */
#include "game/economy/ILevelRewardService.h"

namespace Quorvane::Services
{

std::vector<DataObjects::FromBalancy::ItemWithAmount>
ILevelRewardService::RewardWithMultiplier::WithMultiplier() const
{
    std::vector<DataObjects::FromBalancy::ItemWithAmount> items = Reward;
    for (DataObjects::FromBalancy::ItemWithAmount& item : items)
    {
        item.Count *= Multiplier;
    }
    return items;
}

}  // namespace Quorvane::Services
