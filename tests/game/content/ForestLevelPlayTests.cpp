#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/entities/IStateController.h"
#include "game/level/GameStateManager.h"
#include "game/level/GoalService.h"
#include "game/level/ITaskTarget.h"
#include "game/level/ResourceService.h"
#include "game/level/TaskAddResult.h"
#include "game/level/TaskService.h"
#include "tests/game/content/ForestRun.h"

namespace Quorvane::Testing
{
namespace
{

using EGameState = Services::GameStateManager::EGameState;

// A fresh player's game, started and stepped through the loader and home into the first forest
// level until the level waits for its first touch. The level: a rubble on the only road, the tree
// behind it, whose 6 Materials the building site beside the road needs; once the site has them,
// two workers build the house.
class ForestLevelPlayTest : public ::testing::Test
{
protected:
    ForestLevelPlayTest()
    {
        if (!_run.StepUntilWaiting())
        {
            throw std::runtime_error("The first forest level never waited for its first touch");
        }
    }

    template <class T>
    std::shared_ptr<T> Resolve() const
    {
        return _run.Resolve<T>();
    }

    Services::ITaskTarget& Target(std::string_view name) const { return _run.Target(name); }
    int StateIndex(std::string_view name) const
    {
        return Target(name).GetStateController().GetCurrentStateIndex();
    }

    // Steps until the level is won, at most `limit` frames; the stars the victory window was opened
    // with, or -1 when it was not opened.
    int StepUntilVictory(int limit)
    {
        const int stars = _run.StepUntilVictory(limit);
        EXPECT_EQ(_run.States->GetState(), EGameState::Victory);
        EXPECT_TRUE(Resolve<Services::GoalService>()->AreAllCompleted());
        return stars;
    }

    // A press at the current state of `name`, as a player's finger lands on it.
    void Press(std::string_view name) { _run.Player->Press(name); }

    // On the bed's own fresh folder.
    ForestRun _run{{}};
    std::shared_ptr<Services::GameStateManager> _states = _run.States;
    GameBed& _bed = _run.Bed;
};

// The level's tasks ordered through the task queue, one after another as each can be: the rubble,
// the tree behind it (waiting for the rubble), and the house once the site has its Materials. The
// level is won; what the site did not need went home.
TEST_F(ForestLevelPlayTest, TheFirstLevelIsWonByItsTasksThroughTheQueue)
{
    // What the level's first touch does.
    _states->SetState(EGameState::Gameplay);
    const auto tasks = Resolve<Services::TaskService>();
    for (const char* name : {"rubble", "tree"})
    {
        EXPECT_EQ(tasks->TryAddTask(Target(name), true).Result,
                  Services::TaskAddResult::ETaskAddResult::Success)
            << name;
    }
    ASSERT_TRUE(_bed.StepUntil([&] { return StateIndex("building-site") == 1; }, 60 * 60))
        << "the site never had its Materials";
    EXPECT_EQ(tasks->TryAddTask(Target("building-site"), true).Result,
              Services::TaskAddResult::ETaskAddResult::Success);

    EXPECT_EQ(StepUntilVictory(60 * 60), 3);
    EXPECT_EQ(Resolve<Services::ResourceService>()->GetCount(Services::EResourceType::Materials), 2)
        << "the rubble's 2 and the tree's 6, less the site's 6";
    EXPECT_EQ(_run.Errors(), std::vector<std::string>{});
}

// The level played as a player plays it, by presses only: each lands at the screen point of the
// tapped object's current state, seen through the level camera. The first press, on the rubble,
// starts play and orders its clearing; the tree is pressed next and waits behind the rubble; the
// house is pressed once the site has its Materials. The level is won in gold time: 3 stars.
TEST_F(ForestLevelPlayTest, TheFirstLevelIsWonByPressesAtItsObjects)
{
    const auto tasks = Resolve<Services::TaskService>();
    Press("rubble");
    EXPECT_EQ(_states->GetState(), EGameState::Gameplay);
    EXPECT_TRUE(tasks->ContainsTaskTarget(Target("rubble")));
    Press("tree");
    EXPECT_TRUE(tasks->ContainsTaskTarget(Target("tree")));
    ASSERT_TRUE(_bed.StepUntil([&] { return StateIndex("building-site") == 1; }, 60 * 60))
        << "the site never had its Materials";
    Press("building-site");
    EXPECT_TRUE(tasks->ContainsTaskTarget(Target("building-site")));

    EXPECT_EQ(StepUntilVictory(60 * 60), 3);
    EXPECT_EQ(_run.Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Quorvane::Testing
