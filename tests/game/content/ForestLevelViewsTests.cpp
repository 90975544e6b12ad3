#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/WorldTextLabel.h"
#include "game/entities/AviabilityDisplay.h"
#include "game/entities/CustomProgressBarController.h"
#include "game/entities/IStateController.h"
#include "game/level/TaskService.h"
#include "tests/game/content/ForestLevelScenes.h"
#include "tests/game/level/ClearingBed.h"

namespace Quorvane::Testing
{
namespace
{

// The second forest level, loaded through its own level scope: the rubble, the tree and the field,
// the objects there that a tap sends workers to, and the well each carry an availability sign that
// shows while they can be served and hides while a task for them is queued or they cannot be
// tapped (the dry well waits for the field). The berry bush and the chest end at a tap without a
// task, and carry no sign.
TEST(ForestLevelViewsTest, TheSecondLevelsTappableObjectsShowAvailabilitySigns)
{
    Engine::ScopedLogCapture log;
    ClearingBed bed(ForestLevelScenes[1], 2);
    bed.Frame(2);
    std::vector<std::string> shown;
    for (Engine::SceneObject* root : bed.Scene->GetRootObjects())
    {
        for (auto* sign : root->GetComponentsInChildren<Entities::AviabilityDisplay>(true))
        {
            ASSERT_NE(sign->GetStateController(), nullptr) << sign->GetSceneObject().GetName();
            shown.push_back(sign->GetStateController()->GetSceneObject().GetName() + " " +
                            (sign->GetSceneObject().IsActiveInHierarchy() && sign->OnState->IsActiveSelf()
                                 ? "on"
                                 : "not on"));
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"rubble on", "tree on", "field on", "well not on"}));

    auto& sign = *bed.Object("rubble-sign").GetComponent<Entities::AviabilityDisplay>();
    ASSERT_TRUE(bed.Resolve<Services::TaskService>()->TryAddTask(bed.Target("rubble"), true).Task);
    EXPECT_FALSE(sign.GetSceneObject().IsActiveSelf());
    for (const auto& entry : log->Entries())
    {
        EXPECT_NE(entry.Level, Engine::ELogLevel::Error) << entry.Message;
    }
}

// The third forest level's views: availability signs over the field, the tree and the bridge, on
// while they can be served (the broken bridge cannot); the field's count of harvests left; and
// the bridge's stepped bar of two steps, empty while it is broken, half full once the planks made it
// repairable, and full as it is built, before it goes.
TEST(ForestLevelViewsTest, TheThirdLevelsSignsCounterAndBridgeBarShowHowFarItIs)
{
    Engine::ScopedLogCapture log;
    ClearingBed bed(ForestLevelScenes[2], 3);
    bed.Frame(2);
    const auto shown = [&]
    {
        std::vector<std::string> signs;
        for (Engine::SceneObject* root : bed.Scene->GetRootObjects())
        {
            for (auto* sign : root->GetComponentsInChildren<Entities::AviabilityDisplay>(true))
            {
                signs.push_back(sign->GetStateController()->GetSceneObject().GetName() + " " +
                                (sign->GetSceneObject().IsActiveInHierarchy() && sign->OnState->IsActiveSelf()
                                     ? "on"
                                     : "not on"));
            }
        }
        return signs;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"field on", "tree on", "bridge not on"}));
    EXPECT_EQ(bed.Object("harvests-left").GetComponent<Engine::WorldTextLabel>()->GetText(), "1");
    const auto& bar = *bed.Object("bridge").GetComponent<Entities::CustomProgressBarController>();
    ASSERT_NE(bar.GetProgressBar(), nullptr);
    EXPECT_EQ(bar.GetSteps(), 2);
    EXPECT_FLOAT_EQ(bar.GetProgress(), 0.0f);

    auto& bridge = bed.Target("bridge").GetStateController();
    bridge.SetState(1);
    bed.Frame();
    EXPECT_EQ(shown(), (std::vector<std::string>{"field on", "tree on", "bridge on"}));
    EXPECT_FLOAT_EQ(bar.GetProgress(), 0.5f);
    bridge.SetState(2);
    EXPECT_FLOAT_EQ(bar.GetProgress(), 1.0f);
    bed.Frame(40);
    EXPECT_EQ(bar.GetProgressBar(), nullptr);
    for (const auto& entry : log->Entries())
    {
        EXPECT_NE(entry.Level, Engine::ELogLevel::Error) << entry.Message;
    }
}

}  // namespace
}  // namespace Quorvane::Testing
