#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/Log.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"
#include "game/level/GameStateManager.h"
#include "game/level/ResourceService.h"
#include "game/level/TaskService.h"
#include "game/ui/level/UITapObjectService.h"
#include "tests/game/content/ForestLevelScenes.h"
#include "tests/game/level/ClearingBed.h"

namespace Quorvane::Testing
{
namespace
{

// The second forest level, loaded with its own scope, played by taps through the level's camera:
// the chest opens at a tap on it, and the berry bush's Food bubble, tapped, flies home and fills
// the stock, which picks the bush.
TEST(ForestLevelTapsTest, TheSecondLevelsChestOpensAndItsBerryBushIsCollectedByTaps)
{
    Engine::ScopedLogCapture log;
    ClearingBed bed(ForestLevelScenes[1], 2);
    const auto states = bed.Resolve<Services::GameStateManager>();
    ASSERT_TRUE(
        bed.StepUntil([&] { return states->GetState() == Services::GameStateManager::EGameState::Waiting; }));
    Entities::StateController::IStateController& chest = bed.Target("chest").GetStateController();
    Entities::StateController::IStateController& bush = bed.Target("berry-bush").GetStateController();
    ASSERT_EQ(chest.GetCurrentStateIndex(), 0);
    ASSERT_EQ(bush.GetCurrentStateIndex(), 0);

    bed.Tap(bed.Object("chest").GetTransform().GetPosition() + Engine::Vector3(0.0f, 0.4f, 0.0f));
    EXPECT_EQ(chest.GetCurrentStateIndex(), 1);

    const auto& bubbles = bed.Resolve<UI::CoreGame::UITapObjectService>()->GetBubbles();
    ASSERT_EQ(bubbles.size(), 1u);
    const auto stock = bed.Resolve<Services::ResourceService>();
    const std::int32_t food = stock->GetCount(Services::EResourceType::Food);
    bed.Tap(bubbles[0]->GetView()->GetTransform().GetPosition());
    EXPECT_EQ(bush.GetCurrentStateIndex(), 0);
    bed.Frame(30);
    EXPECT_EQ(stock->GetCount(Services::EResourceType::Food), food + 3);
    EXPECT_EQ(bush.GetCurrentStateIndex(), 1);
    EXPECT_TRUE(bubbles.empty());
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 0);
}

// The second forest level's field, plowed by a worker, grows under its round bar; a press on the
// growing field ends the growth early, and the field is ready to be harvested.
TEST(ForestLevelTapsTest, TheSecondLevelsGrowingFieldIsTappedReadyForHarvestingEarly)
{
    Engine::ScopedLogCapture log;
    ClearingBed bed(ForestLevelScenes[1], 2);
    bed.Frame();
    const auto tasks = bed.Resolve<Services::TaskService>();
    Services::ITaskTarget& field = bed.Target("field");
    Entities::StateController::IStateController& controller = field.GetStateController();
    const std::shared_ptr<Services::Task> plowing = tasks->TryAddTask(field, true).Task;
    ASSERT_TRUE(plowing);
    ASSERT_TRUE(bed.StepUntil(
        [&]
        {
            return plowing->Status().Value() == Services::Task::ETaskStatus::Completed &&
                   !tasks->ContainsTaskTarget(field);
        },
        1200));
    ASSERT_EQ(controller.GetCurrentState().GetSceneObject().GetName(), "growing");

    bed.Tap(bed.Object("field").GetTransform().GetPosition() + Engine::Vector3(0.0f, 0.4f, 0.0f));
    EXPECT_EQ(controller.GetCurrentState().GetSceneObject().GetName(), "harvesting");
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 0);
}

}  // namespace
}  // namespace Quorvane::Testing
