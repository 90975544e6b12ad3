#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/entities/ActionHandlerStandard.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/ObjectService.h"
#include "game/entities/StateActionCleanEnvironemnt.h"
#include "game/entities/StateActionComposite.h"
#include "game/level/ITaskTarget.h"
#include "game/level/WayPointPathGraph.h"
#include "game/scopes/GameplayScope.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;
using Entities::StateController::Actions::StateActionCleanEnvironemnt;
using Entities::StateController::Actions::StateActionComposite;
using Entities::StateController::Handlers::ActionHandlerStandard;

// A fresh player's game reaches the first forest level, whose scope injects and starts the level's
// objects: the rubble, the tree and the building site stand in their first states, each a target of
// the player's tasks, each blocking its own way point: the rubble the road, the tree the grove, the
// site a leaf beside the road.
TEST(ForestLevelObjectsTest, TheFirstLevelsScopeStartsItsObjectsInTheirFirstStatesOnTheirWayPoints)
{
    Engine::ScopedLogCapture log;
    GameBed bed;
    Engine::Task<void> started = bed.App.Start();
    Scopes::GameplayScope* level = bed.StepUntilLevelBuilt();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(bed.Runtime.GetSceneManager().GetActiveScene().GetName(), "1");

    const auto targets = level->Resolver()->Resolve<Entities::ObjectService>()->GetAllTaskTargets();
    std::vector<std::string> names;
    for (Services::ITaskTarget* target : targets)
    {
        names.push_back(target->GetSceneObject().GetName());
        auto* controller = dynamic_cast<ForwardStateController*>(&target->GetStateController());
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->GetCurrentStateIndex(), 0);
        EXPECT_TRUE(controller->GetCurrentState().IsEntered());
        EXPECT_FALSE(controller->IsCompleted());
    }
    ASSERT_EQ(names, (std::vector<std::string>{"rubble", "tree", "building-site"}));

    const auto graph = level->Resolver()->Resolve<Services::WayPointPathGraph>();
    const char* const points[]{"wp-road-2", "wp-grove", "wp-site"};
    for (std::size_t i = 0; i < targets.size(); ++i)
    {
        const Services::WayPoint* point =
            graph->GetWayPointForConnectedSceneObject(targets[i]->GetSceneObject());
        ASSERT_NE(point, nullptr) << names[i];
        EXPECT_EQ(point->GetSceneObject().GetName(), points[i]);
    }
    for (const auto& entry : log->Entries())
    {
        EXPECT_NE(entry.Level, Engine::ELogLevel::Error) << entry.Message;
    }
}

// Cleared, the first level's rubble cleans the ground around it: its cleared state's handler plays
// the environment effects within 4 units first as the state is entered.
TEST(ForestLevelObjectsTest, TheFirstLevelsClearedRubbleCleansTheGroundAroundIt)
{
    GameBed bed;
    Engine::Task<void> started = bed.App.Start();
    Scopes::GameplayScope* level = bed.StepUntilLevelBuilt();
    ASSERT_NE(level, nullptr);
    const auto targets = level->Resolver()->Resolve<Entities::ObjectService>()->GetAllTaskTargets();
    ASSERT_FALSE(targets.empty());
    auto* rubble = dynamic_cast<ForwardStateController*>(&targets[0]->GetStateController());
    ASSERT_NE(rubble, nullptr);
    const auto* handler = rubble->GetStates().back()->GetSceneObject().GetComponent<ActionHandlerStandard>();
    ASSERT_NE(handler, nullptr);
    const auto* entered = dynamic_cast<const StateActionComposite*>(handler->StateEnter.get());
    ASSERT_NE(entered, nullptr);
    ASSERT_FALSE(entered->Actions.empty());
    const auto* clean = dynamic_cast<const StateActionCleanEnvironemnt*>(entered->Actions[0].get());
    ASSERT_NE(clean, nullptr);
    EXPECT_EQ(clean->Radius, 4.0f);
    EXPECT_EQ(handler->StateExit, nullptr);
    EXPECT_EQ(handler->InteractStarted, nullptr);
}

}  // namespace
}  // namespace Quorvane::Testing
