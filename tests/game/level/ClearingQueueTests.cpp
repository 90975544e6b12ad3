#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/entities/StateRequirements.h"
#include "game/level/PathAviabilityService.h"
#include "game/level/TaskService.h"
#include "game/ui/level/UIErrorTaskDrawer.h"
#include "game/ui/level/UIIconOverObjectService.h"
#include "tests/game/level/ClearingBed.h"

namespace Quorvane::Testing
{
namespace
{

using EPathState = Services::PathAviabilityService::EPathAviabilityState;
using Services::Task;

// The clearing's tree stands behind its rubble: a tap on the tree is refused until the rubble has
// a task, then waits for the rubble to clear, and is cancelled with the error icon once the
// rubble's task is cancelled and the way stays blocked.
TEST(ClearingQueueTest, TheTreeWaitsBehindTheRubbleAndFailsWhenItsWayStaysBlocked)
{
    Engine::ScopedLogCapture log;
    ClearingBed bed;
    // The level's objects are shown the frame after its scope was built.
    bed.Frame();
    const auto paths = bed.Resolve<Services::PathAviabilityService>();
    const auto tasks = bed.Resolve<Services::TaskService>();
    ScriptedWorker& first = bed.AddWorker("worker-place-1");
    ScriptedWorker& second = bed.AddWorker("worker-place-2");
    Services::ITaskTarget& tree = bed.Target("tree");
    Services::ITaskTarget& rubble = bed.Target("rubble");
    EXPECT_EQ(paths->GetAvailableState(tree.GetSceneObject()), EPathState::Blocked);
    EXPECT_EQ(paths->GetAvailableState(rubble.GetSceneObject()), EPathState::Direct);

    const Services::TaskAddResult refused = tasks->TryAddTask(tree, true);
    ASSERT_EQ(refused.FailedRequirements.size(), 1u);
    EXPECT_NE(dynamic_cast<const Entities::StateController::States::StatePathRequirement*>(
                  refused.FailedRequirements[0].get()),
              nullptr);

    const std::shared_ptr<Task> clearing = tasks->TryAddTask(rubble, true).Task;
    ASSERT_TRUE(clearing);
    EXPECT_EQ(paths->GetAvailableState(tree.GetSceneObject()), EPathState::InTime);
    const std::shared_ptr<Task> chopping = tasks->TryAddTask(tree, true).Task;
    ASSERT_TRUE(chopping);
    bed.Frame(3);
    EXPECT_EQ(clearing->Status().Value(), Task::ETaskStatus::Prepare);
    EXPECT_EQ(first.Calls.size() + second.Calls.size(), 1u);
    EXPECT_EQ(chopping->Status().Value(), Task::ETaskStatus::Waiting);

    tasks->TryCancelTask(clearing);
    bed.Frame();
    EXPECT_EQ(chopping->Status().Value(), Task::ETaskStatus::Failed);
    const auto drawn = bed.Resolve<UI::CoreGame::UIErrorTaskDrawer>()->GetDrawnTargets();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Get(), &tree);
    EXPECT_EQ(bed.Resolve<UI::CoreGame::UIIconOverObjectService>()->GetShownIcons().size(), 1u);
    EXPECT_FALSE(tasks->ContainsTaskTarget(rubble));
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 0);
}

}  // namespace
}  // namespace Quorvane::Testing
