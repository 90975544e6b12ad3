/*
 * Checks that the multiplied copy of a level reward scales each item's count, so 25, 1 and 5
 * become 75, 3 and 15 at a multiplier of 3, while the stored reward keeps its own counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/economy/ILevelRewardService.h"

namespace Quorvane::Testing
{
namespace
{

using DataObjects::FromBalancy::ItemType;
using DataObjects::FromBalancy::ItemWithAmount;

ItemWithAmount Item(ItemType type, int count)
{
    ItemWithAmount item;
    item.ItemType = type;
    item.Count = count;
    return item;
}

TEST(RewardWithMultiplierTest, MultipliesEachCountInOrderLeavingTheRewardAsItIs)
{
    Services::ILevelRewardService::RewardWithMultiplier reward;
    // The two Coin entries must stay separate: merging by type would give one Coin item of 90.
    reward.Reward = {Item(ItemType::Coin, 25), Item(ItemType::Speed, 1), Item(ItemType::Coin, 5)};
    reward.Multiplier = 3;

    const std::vector<ItemWithAmount> multiplied = reward.WithMultiplier();
    ASSERT_EQ(multiplied.size(), 3u);
    EXPECT_EQ(multiplied[0].ToString(), "ItemWithAmount[Coinx75]");
    EXPECT_EQ(multiplied[1].ToString(), "ItemWithAmount[Speedx3]");
    EXPECT_EQ(multiplied[2].ToString(), "ItemWithAmount[Coinx15]");
    EXPECT_EQ(reward.Reward[0].Count, 25);
    EXPECT_EQ(reward.GetLength(), 3u);
    EXPECT_TRUE(Services::ILevelRewardService::RewardWithMultiplier{}.WithMultiplier().empty());
}

}  // namespace
}  // namespace Quorvane::Testing
