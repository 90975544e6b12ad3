#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/WorldTextLabel.h"
#include "game/common/LevelReferences.h"
#include "game/entities/IState.h"
#include "game/level/Goal.h"
#include "game/level/ResourceService.h"
#include "game/level/TaskService.h"
#include "game/level/WayPointPathGraph.h"
#include "tests/game/level/ClearingBed.h"

namespace Quorvane::Testing
{
namespace
{

using Lines = std::vector<std::string>;
using Services::Task;

// The second forest level's field, played through the level's scope by the player's tasks and its
// own workers: it is plowed, grown and harvested twice, its label counting the harvests still to
// come, and then rests in its last state, its goal complete, with the two harvests' Food in stock.
TEST(ForestLevelFieldTest, TheSecondLevelsFieldIsHarvestedTwiceAndThenEndsWithItsGoal)
{
    Engine::ScopedLogCapture log;
    ClearingBed bed("Assets/Game/Levels/forest/2/2.scene", Common::LevelReference::From("forest", 2, 0));
    bed.Frame();
    const auto tasks = bed.Resolve<Services::TaskService>();
    Services::ITaskTarget& field = bed.Target("field");
    Entities::StateController::IStateController& controller = field.GetStateController();
    EXPECT_EQ(bed.Resolve<Services::WayPointPathGraph>()
                  ->GetWayPointForConnectedSceneObject(field.GetSceneObject())
                  ->GetSceneObject()
                  .GetName(),
              "wp-field");
    const auto* label = bed.Object("harvests-left").GetComponent<Engine::WorldTextLabel>();
    ASSERT_NE(label, nullptr);
    const std::int32_t food =
        bed.Resolve<Services::ResourceService>()->GetCount(Services::EResourceType::Food);

    Lines reached;
    Lines shown{label->GetText()};
    for (int task = 0; task < 10 && !controller.IsCompleted(); ++task)
    {
        const std::shared_ptr<Task> work = tasks->TryAddTask(field, true).Task;
        ASSERT_TRUE(work) << "task " << task;
        // The queue lets the task go once its worker is done with it.
        ASSERT_TRUE(bed.StepUntil(
            [&] {
                return work->Status().Value() == Task::ETaskStatus::Completed &&
                       !tasks->ContainsTaskTarget(field);
            },
            1200))
            << "task " << task;
        reached.push_back(controller.GetCurrentState().GetSceneObject().GetName());
        shown.push_back(label->GetText());
    }
    EXPECT_EQ(reached, (Lines{"growing", "harvesting", "plowing", "growing", "harvesting", "harvested"}));
    EXPECT_EQ(shown, (Lines{"2", "2", "2", "1", "1", "1", "0"}));
    EXPECT_TRUE(controller.IsCompleted());
    EXPECT_TRUE(field.GetSceneObject().GetComponent<Services::Goal>()->IsCompleted().Value());
    // The last harvest's worker brings its Food home after the task.
    const auto stock = bed.Resolve<Services::ResourceService>();
    EXPECT_TRUE(
        bed.StepUntil([&] { return stock->GetCount(Services::EResourceType::Food) == food + 6; }, 600))
        << stock->GetCount(Services::EResourceType::Food);
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 0);
}

}  // namespace
}  // namespace Quorvane::Testing
