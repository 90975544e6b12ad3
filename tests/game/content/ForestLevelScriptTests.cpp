#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/content/ForestRun.h"
#include "tests/support/TempFolder.h"

namespace Quorvane::Testing
{
namespace
{

using EGameState = ForestRun::EGameState;

struct VictoryCase
{
    const char* Script;
    // The forest levels won before this one, written into the save before the start.
    int Passed = 0;
};

std::ostream& operator<<(std::ostream& out, const VictoryCase& victory)
{
    return out << victory.Script;
}

// The frame the victory window opened in; -1 when it did not, and `stars` the stars it was
// opened with.
std::int64_t PlayToVictory(const VictoryCase& victory, int delay, int& stars)
{
    Engine::Testing::TempFolder folder;
    if (victory.Passed > 0)
    {
        ForestRun::WritePassedLevels(folder.Path(), victory.Passed);
    }
    ForestRun run(folder.Path());
    EXPECT_TRUE(run.StepUntilWaiting());
    run.Player->Play(LevelScript::Load(victory.Script), delay);
    stars = run.StepUntilVictory(60 * 60);
    EXPECT_EQ(run.States->GetState(), EGameState::Victory);
    EXPECT_TRUE(run.Resolve<Services::GoalService>()->AreAllCompleted());
    EXPECT_EQ(run.Errors(), std::vector<std::string>{});
    return stars >= 0 ? run.Frame() : -1;
}

class ForestLevelVictoryTest : public ::testing::TestWithParam<VictoryCase>
{
};

// A fresh start on a new data folder goes loader, home and into the level, whose script of presses
// wins it in gold time. A second run of the same script wins in the same frame.
TEST_P(ForestLevelVictoryTest, TheScriptWinsTheLevelWithThreeStarsInTheSameFrameEveryRun)
{
    int stars = 0;
    const std::int64_t first = PlayToVictory(GetParam(), 0, stars);
    EXPECT_EQ(stars, 3);
    ASSERT_GT(first, 0);
    EXPECT_EQ(PlayToVictory(GetParam(), 0, stars), first);
}

// The gold time leaves the script 10 s to spare and no more: 10 s more before each press costs
// the gold star.
TEST_P(ForestLevelVictoryTest, TenSecondsMoreBeforeEachPressMissesTheGoldTime)
{
    int stars = 0;
    PlayToVictory(GetParam(), 10 * 60, stars);
    EXPECT_EQ(stars, 2);
}

INSTANTIATE_TEST_SUITE_P(Forest, ForestLevelVictoryTest,
                         ::testing::Values(VictoryCase{"forest-1", 0}, VictoryCase{"forest-3", 2}));

}  // namespace
}  // namespace Quorvane::Testing
