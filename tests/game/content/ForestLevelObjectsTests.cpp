#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iterator>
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
#include "tests/game/content/ForestLevelScenes.h"
#include "tests/game/level/ClearingBed.h"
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

// The third forest level, loaded through its own level scope: the field, the tree, the sawmill and
// the bridge are the targets of the player's tasks. Each state a worker works on blocks a way
// point of its own: a leaf beside the road, but for the bridge, which blocks the ford it spans once
// it can be repaired. No two of the level's objects stand on one spot.
TEST(ForestLevelObjectsTest, TheThirdLevelsObjectsBlockWayPointsOfTheirOwnAndStandApart)
{
    Engine::ScopedLogCapture log;
    ClearingBed level(ForestLevelScenes[2], 3);
    const char* const placed[]{"home",       "worker-1",  "worker-2",    "field",         "tree",
                               "sawmill",    "bridge",    "grass",       "goat",          "signal-post",
                               "field-sign", "tree-sign", "bridge-sign", "sawmill-marker"};
    for (std::size_t a = 0; a < std::size(placed); ++a)
    {
        for (std::size_t b = a + 1; b < std::size(placed); ++b)
        {
            const Engine::Vector3 d = level.Object(placed[a]).GetTransform().GetPosition() -
                                      level.Object(placed[b]).GetTransform().GetPosition();
            EXPECT_GE(std::hypot(d.X, d.Y), 0.5f) << placed[a] << " and " << placed[b];
        }
    }
    level.Frame();

    std::vector<std::string> names;
    for (Services::ITaskTarget* target : level.Resolve<Entities::ObjectService>()->GetAllTaskTargets())
    {
        names.push_back(target->GetSceneObject().GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"field", "tree", "sawmill", "bridge"}));
    const auto graph = level.Resolve<Services::WayPointPathGraph>();
    const auto holder = [&](const char* name) -> std::string
    {
        const Services::WayPoint* point = graph->GetWayPointForConnectedSceneObject(level.Object(name));
        if (point == nullptr)
        {
            return "none";
        }
        return point->GetSceneObject().GetName() + (point->ConnectedPoints.size() == 1 ? " leaf" : " road") +
               " holding " + std::to_string(point->GetConnectedSceneObjectsCount());
    };
    EXPECT_EQ(holder("field"), "wp-field leaf holding 1");
    EXPECT_EQ(holder("tree"), "wp-old-oak leaf holding 1");
    EXPECT_EQ(holder("sawmill"), "wp-ridge leaf holding 1");
    EXPECT_EQ(holder("bridge"), "none") << "the broken bridge cannot be worked on";
    level.Target("bridge").GetStateController().SetState(1);
    EXPECT_EQ(holder("bridge"), "wp-ford road holding 1");
    for (const auto& entry : log->Entries())
    {
        EXPECT_NE(entry.Level, Engine::ELogLevel::Error) << entry.Message;
    }
}

}  // namespace
}  // namespace Quorvane::Testing
