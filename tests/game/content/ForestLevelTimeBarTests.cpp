#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/level/TimeService.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/UITimebar.h"
#include "tests/game/content/ForestRun.h"
#include "tests/support/TempFolder.h"

namespace Quorvane::Testing
{
namespace
{

using UI::CoreGame::UITimebar;

// The first forest level (120 s, gold 30, silver 90) started as the program starts: its time bar
// shows with the marks where its row loses the stars, and the fill turns red in the last fifth.
TEST(ForestLevelTimeBarTest, TheFirstLevelShowsItsBarWithItsMarksAndTurnsRedInTheLastFifth)
{
    Engine::Testing::TempFolder folder;
    ForestRun run(folder.Path());
    ASSERT_TRUE(run.StepUntilWaiting());
    const auto layout = run.Resolve<UI::CoreGame::GameLayout>();
    const auto anchoredX = [&](const char* name)
    { return layout->FindDescendant(name)->GetComponent<Engine::RectTransform>()->GetAnchoredPosition().X; };
    const auto* fill = layout->FindDescendant(UITimebar::FillName)->GetComponent<Engine::UI::Image>();
    const auto* red = layout->FindDescendant(UITimebar::RedFillName)->GetComponent<Engine::UI::Image>();
    const float emptyEnd = anchoredX(UITimebar::FillName);
    const float length =
        layout->FindDescendant(UITimebar::FillName)->GetComponent<Engine::RectTransform>()->GetRect().Width;
    EXPECT_TRUE(layout->FindDescendant(UITimebar::ViewName)->IsActiveInHierarchy());
    EXPECT_TRUE(fill->IsActiveAndEnabled());
    EXPECT_FLOAT_EQ(anchoredX(UITimebar::BronzeStarName), emptyEnd);
    EXPECT_FLOAT_EQ(anchoredX(UITimebar::SilverStarName), emptyEnd + length * 0.25f);
    EXPECT_FLOAT_EQ(anchoredX(UITimebar::GoldStarName), emptyEnd + length * 0.75f);

    // Untouched, the level's time runs down to its last fifth.
    run.States->SetState(ForestRun::EGameState::Gameplay);
    const auto clock = run.Resolve<Services::TimeService>();
    const auto stepUntilLeft = [&](int seconds)
    {
        for (int frame = 0; frame < 2000 && clock->GetProgress().RestTime > seconds; ++frame)
        {
            run.Bed.Runtime.Step(0.1f);
        }
        return clock->GetProgress().RestTime == seconds;
    };
    ASSERT_TRUE(stepUntilLeft(24));
    EXPECT_TRUE(fill->IsEnabled());
    EXPECT_FALSE(red->IsEnabled());
    ASSERT_TRUE(stepUntilLeft(23));
    EXPECT_FALSE(fill->IsEnabled());
    EXPECT_TRUE(red->IsEnabled());
    EXPECT_EQ(run.Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Quorvane::Testing
