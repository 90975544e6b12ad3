/*
 * Drives the level's icon overlay and its error overlay through one small scripted level and reads
 * their lists back. Both services come from the same bed and are handed scene objects and targets
 * that the bed owns. Entries are compared by index and by address, so the order of the calls is
 * part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ui/level/UIErrorTaskDrawer.h"
#include "game/ui/level/UIIconOverObjectService.h"
#include "tests/game/level/ClearingBed.h"

namespace Quorvane::Testing
{
namespace
{

using UI::CoreGame::UIErrorTaskDrawer;
using UI::CoreGame::UIIconOverObjectService;

constexpr const char* CancelIcon = "Assets/Game/Packs/RuntimeResources/OtherIcons/cancel_task.png";

// The level's two overlays keep what they were asked to show, oldest first, and let go of an object
// destroyed since.
TEST(LevelOverlayInScopeTest, TheIconsAndTheErrorIconsKeepWhatTheyWereAskedToShow)
{
    ClearingBed bed;
    const auto icons = bed.Resolve<UIIconOverObjectService>();
    const auto errors = bed.Resolve<UIErrorTaskDrawer>();
    ASSERT_NE(icons, nullptr);
    ASSERT_NE(errors, nullptr);
    ScriptedWorker& worker = bed.AddWorker("worker-place-1");

    icons->Show(worker.GetSceneObject(), CancelIcon);
    icons->Show(bed.Object("home"), "Icons/other.png");
    errors->Draw(bed.Target("tree"));
    errors->Draw(bed.Target("rubble"));

    // Asserted rather than expected, so a short list ends the test before the indexed reads below.
    ASSERT_EQ(icons->GetShownIcons().size(), 2u);
    EXPECT_EQ(icons->GetShownIcons()[0].Object.Get(), &worker.GetSceneObject());
    EXPECT_EQ(icons->GetShownIcons()[0].IconAddress, CancelIcon);
    EXPECT_EQ(icons->GetShownIcons()[1].Object.Get(), &bed.Object("home"));
    EXPECT_EQ(icons->GetShownIcons()[1].IconAddress, "Icons/other.png");
    ASSERT_EQ(errors->GetDrawnTargets().size(), 2u);
    EXPECT_EQ(errors->GetDrawnTargets()[0].Get(), &bed.Target("tree"));
    EXPECT_EQ(errors->GetDrawnTargets()[1].Get(), &bed.Target("rubble"));

    // The worker's entry stays in the list and its reference turns null. Had the entry been
    // dropped, index 0 would now hold the home icon.
    Engine::Destroy(worker.GetSceneObject());
    bed.Frame();
    EXPECT_EQ(icons->GetShownIcons()[0].Object.Get(), nullptr);
}

}  // namespace
}  // namespace Quorvane::Testing
