#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/UIGoalPanel.h"
#include "game/ui/level/UIResourcePanel.h"
#include "tests/game/content/ForestRun.h"
#include "tests/game/content/LevelScript.h"
#include "tests/support/TempFolder.h"

namespace Quorvane::Testing
{
namespace
{

using Core::Extensions::SceneObjectExtensions;

// What the shown slot views named `name` show, in layout order: the count, or "check" when the
// count gave way to the check mark, and the icon's name ("no icon" when it shows none).
std::vector<std::string> ShownSlots(Engine::SceneObject& layout, const char* name)
{
    std::vector<std::string> shown;
    for (Engine::SceneObject* view : SceneObjectExtensions::Q(layout, name))
    {
        if (!view->IsActiveSelf())
        {
            continue;
        }
        const auto* text = SceneObjectExtensions::Q1<Engine::UI::TextLabel>(*view, "text");
        const auto* icon = SceneObjectExtensions::Q1<Engine::UI::Image>(*view, "icon");
        const bool iconShown = icon->IsEnabled() && icon->GetSprite() != nullptr;
        shown.push_back((text->GetSceneObject().IsActiveSelf() ? text->GetText() : std::string("check")) +
                        (iconShown ? " " + icon->GetSprite()->GetName() : std::string(" no icon")));
    }
    return shown;
}

// A fresh start into the first forest level: its heads-up display shows each of its three goal
// types (the rubble, the tree, the house; their goals carry no icon) with its one goal, and the
// opening stock with the resources' icons, the last type of the stock first. Won by its script,
// every goal slot shows the check.
TEST(ForestLevelPanelsTest, TheFirstLevelShowsItsGoalTypesAndItsOpeningStockAndChecksEachGoalWon)
{
    Engine::Testing::TempFolder folder;
    ForestRun run(folder.Path());
    ASSERT_TRUE(run.StepUntilWaiting());
    run.Bed.Step(30);
    Engine::SceneObject& layout = run.Resolve<UI::CoreGame::GameLayout>()->GetSceneObject();
    EXPECT_EQ(ShownSlots(layout, UI::CoreGame::UIGoalPanel::SlotName),
              (std::vector<std::string>{"1 no icon", "1 no icon", "1 no icon"}));
    const std::string icons = "Assets/Game/Packs/RuntimeResources/ItemIcons/";
    EXPECT_EQ(ShownSlots(layout, UI::CoreGame::UIResourcePanel::SlotName),
              (std::vector<std::string>{"0 " + icons + "materials.png", "5 " + icons + "food.png"}));

    run.Player->Play(LevelScript::Load("forest-1"), 0);
    EXPECT_EQ(run.StepUntilVictory(60 * 60), 3);
    EXPECT_EQ(ShownSlots(layout, UI::CoreGame::UIGoalPanel::SlotName),
              (std::vector<std::string>{"check no icon", "check no icon", "check no icon"}));
    EXPECT_EQ(run.Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Quorvane::Testing
