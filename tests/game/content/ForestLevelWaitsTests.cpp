#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bus/MessageBroker.h"
#include "engine/content/ContentBuilder.h"
#include "engine/core/Log.h"
#include "game/common/LevelReferences.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/StateBroadcastMessage.h"
#include "game/entities/StateBuilder.h"
#include "game/entities/WaitUntilState.h"
#include "game/entities/WaitUntilStateControllerCompleted.h"
#include "game/level/GoalService.h"
#include "tests/game/entities/WaitBed.h"
#include "tests/game/level/ClearingBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;
using Entities::StateController::States::StateBuilder;

// The third forest level, loaded and built as the game builds it: its signal post stays lowered
// until the level's bus reports the bridge ready, then rises.
TEST(ForestLevelWaitsTest, TheThirdLevelsSignalPostRisesWhenTheBridgeIsReportedReady)
{
    Engine::ScopedLogCapture log;
    ClearingBed level("Assets/Game/Levels/forest/3/3.scene", Common::LevelReference::From("forest", 3, 0));
    auto* post = level.Object("signal-post").GetComponent<ForwardStateController>();
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->GetCurrentState().GetSceneObject().GetName(), "lowered");
    level.Frame();
    const auto bus = level.Resolve<Engine::IPublisher<Entities::StateBroadcastMessage>>();

    bus->Publish({"bridge-ready-soon"});
    EXPECT_EQ(post->GetCurrentState().GetSceneObject().GetName(), "lowered");
    bus->Publish({"bridge-ready"});
    EXPECT_EQ(post->GetCurrentState().GetSceneObject().GetName(), "raised");
    EXPECT_TRUE(post->IsCompleted());
    EXPECT_EQ(log->Messages(Engine::ELogLevel::Error), std::vector<std::string>{});
}

// The shipped well, placed beside a field whose controller it waits for: dry until the field's
// controller completes, then full.
TEST(ForestLevelWaitsTest, TheWellStaysDryUntilTheControllerItWaitsForCompletes)
{
    WaitBed bed;
    bed.AddRoad({"home", "yard", "well"});
    auto& field =
        bed.AddTarget("field", "yard", {QueueBed::EPathStatus::Blocked, QueueBed::EPathStatus::Blocked});
    Engine::SceneObject& well = Engine::Content::Instantiate(
        *bed.LoadTemplate("Assets/Game/Objects/well.template").Get(), &bed.Level);
    well.GetTransform().SetPosition(bed.Point("well").GetTransform().GetPosition());
    bed.Point("well").AddConnection(well);
    auto* dry = well.FindChild("dry")->GetComponent<Entities::StateController::States::WaitUntilState>();
    auto* condition = dynamic_cast<Entities::StateController::Conditions::WaitUntilStateControllerCompleted*>(
        dry->Condition.get());
    ASSERT_NE(condition, nullptr);
    condition->Target = &field.GetSceneObject();
    Engine::ScopedLogCapture log;
    bed.StartPlaying();
    auto* controller = well.GetComponent<ForwardStateController>();
    EXPECT_EQ(controller->GetCurrentState().GetSceneObject().GetName(), "dry");
    EXPECT_EQ(bed.Graph.GetWayPointForConnectedSceneObject(well), &bed.Point("well"));

    field.CompleteCurrentState();
    EXPECT_EQ(controller->GetCurrentState().GetSceneObject().GetName(), "full");
    EXPECT_EQ(log->Messages(Engine::ELogLevel::Error), std::vector<std::string>{});
}

// The second forest level: its well, on a way point of its own, stays dry while the field grows
// under a round bar, and fills once the field's controller completes. The field and the well are
// the level's goals, and the filled well completes the last of them.
TEST(ForestLevelWaitsTest, TheSecondLevelsWellFillsOnceTheFieldIsDone)
{
    Engine::ScopedLogCapture log;
    ClearingBed level("Assets/Game/Levels/forest/2/2.scene", Common::LevelReference::From("forest", 2, 0));
    level.Frame();
    const auto goals = level.Resolve<Services::GoalService>();
    std::vector<std::string> ids;
    for (const auto& [id, placed] : goals->GetGoals())
    {
        ids.push_back(id + " x" + std::to_string(placed.size()));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"field x1", "well x1"}));
    auto* well = level.Object("well").GetComponent<ForwardStateController>();
    auto* field = level.Object("field").GetComponent<ForwardStateController>();
    ASSERT_NE(well, nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(well->GetCurrentState().GetSceneObject().GetName(), "dry");
    field->CompleteCurrentState();
    ASSERT_EQ(field->GetCurrentState().GetSceneObject().GetName(), "growing");
    EXPECT_EQ(StateBuilder::GetStateType(dynamic_cast<Engine::Component*>(&field->GetCurrentState())),
              StateBuilder::EStateType::Timeout);
    EXPECT_EQ(well->GetCurrentState().GetSceneObject().GetName(), "dry");

    field->SetState(field->GetLatestStateIndex());
    ASSERT_TRUE(field->IsCompleted());
    EXPECT_EQ(well->GetCurrentState().GetSceneObject().GetName(), "full");
    EXPECT_TRUE(goals->AreAllCompleted());
    EXPECT_EQ(log->Messages(Engine::ELogLevel::Error), std::vector<std::string>{});
}

}  // namespace
}  // namespace Quorvane::Testing
