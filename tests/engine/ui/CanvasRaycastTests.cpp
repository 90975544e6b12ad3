/*
 * Checks which graphics a screen point hits, and in what order, on canvases built from nested
 * images, labels, groups and masks. Each test arranges rectangles that overlap at a chosen point
 * and compares the names the event system returns, front to back. One test also changes the scale
 * and the render mode, to show that hit points stay in screen pixels while the canvas's world
 * positions change.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UITestSupport.h"

namespace Engine::UI
{
namespace
{

using Testing::UIFixture;
using CanvasRaycastTest = UIFixture;

TEST_F(CanvasRaycastTest, ResultsRunBySortingOrderThenTopmostInHierarchy)
{
    // The higher canvas is made first, so that only its sorting order can put it in front.
    Canvas& front = MakeCanvas("front", 5);
    Canvas& back = MakeCanvas("back", 0);

    Image& panel = MakeImage(front, "panel", {50, 50, 300, 300});
    // The three children cover the whole panel and would be hit before it. Each is left out for a
    // different reason: not a raycast target, an inactive object, a disabled component.
    MakeImage(panel.GetSceneObject(), "caption", {0, 0, 300, 300}).SetRaycastTarget(false);
    MakeImage(panel.GetSceneObject(), "hidden", {0, 0, 300, 300}).GetSceneObject().SetActive(false);
    MakeImage(panel.GetSceneObject(), "switched-off", {0, 0, 300, 300}).SetEnabled(false);

    Image& base = MakeImage(back, "base", {0, 0, 400, 400});
    // A child lies in front of its parent, and a later sibling lies in front of an earlier one
    // with all its children. So the badge beats the base but loses to the cover, which comes after
    // the base.
    MakeImage(base.GetSceneObject(), "badge", {120, 120, 50, 50});
    MakeImage(back, "cover", {100, 100, 200, 200});
    MakeRect(back.GetSceneObject(), "title", {140, 140, 100, 20}).GetSceneObject().AddComponent<TextLabel>();

    EXPECT_EQ(HitNames({150, 150}), (std::vector<std::string>{"panel", "title", "cover", "badge", "base"}));
    // At x = 380 the point is past the panel's right edge at 350 but still inside the base, which
    // ends at 400.
    EXPECT_EQ(HitNames({380, 20}), (std::vector<std::string>{"base"}));
    EXPECT_TRUE(HitNames({600, 20}).empty());

    // The raw results carry the canvas, the graphic and the sorting order. The front one comes
    // from the canvas with order 5 and the last from the canvas with order 0.
    const auto hits = events.RaycastAll({150, 150});
    EXPECT_EQ(hits.front().RootCanvas, &front);
    EXPECT_EQ(hits.front().Target, &panel);
    EXPECT_EQ(hits.back().SortingOrder, 0);

    // A disabled canvas draws nothing and is not cast through.
    front.SetEnabled(false);
    EXPECT_EQ(HitNames({150, 150}).front(), "title");
}

struct GroupCase
{
    const char* Name;
    bool ParentBlocks;
    bool ParentGroupEnabled;
    bool ChildGroup;
    // Read only when ChildGroup is true, so its value has no effect in the cases without a child
    // group.
    bool ChildIgnoresParents;
    bool Hit;
};

class CanvasGroupRaycastTest : public UIFixture, public ::testing::WithParamInterface<GroupCase>
{
};

TEST_P(CanvasGroupRaycastTest, GroupsThatLetRaycastsThroughHideTheirGraphics)
{
    const GroupCase& c = GetParam();
    Canvas& canvas = MakeCanvas("canvas");
    auto& window = MakeRect(canvas.GetSceneObject(), "window", {0, 0, 200, 200}).GetSceneObject();
    auto& parentGroup = window.AddComponent<CanvasGroup>();
    parentGroup.SetBlocksRaycasts(c.ParentBlocks);
    parentGroup.SetEnabled(c.ParentGroupEnabled);
    Image& button = MakeImage(window, "button", {10, 10, 50, 50});
    if (c.ChildGroup)
    {
        auto& childGroup = button.GetSceneObject().AddComponent<CanvasGroup>();
        childGroup.SetIgnoreParentGroups(c.ChildIgnoresParents);
    }

    // The window has a rectangle but no graphic, so the button, which covers 10 to 60 on both
    // axes, is the one thing the point could hit.
    EXPECT_EQ(!HitNames({20, 20}).empty(), c.Hit);
}

// A graphic is hit when no enabled group above it lets raycasts through. A blocking child group
// does not override a parent that passes them, unless it ignores its parents; a disabled group
// counts for nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasGroupRaycastTest,
                         ::testing::Values(GroupCase{"Blocking", true, true, false, false, true},
                                           GroupCase{"PassingThrough", false, true, false, false, false},
                                           GroupCase{"DisabledGroup", false, false, false, false, true},
                                           GroupCase{"NestedBlockingGroup", false, true, true, false, false},
                                           GroupCase{"NestedGroupIgnoringParents", false, true, true, true,
                                                     true}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(CanvasRaycastTest, MasksClipWhatLiesBelowThem)
{
    Canvas& canvas = MakeCanvas("canvas");
    Image& viewport = MakeImage(canvas, "viewport", {0, 0, 100, 100});
    // The mask clips to the viewport's own rectangle, 0 to 100 on both axes, while the row runs on
    // to x = 300. The point (200, 60) is therefore on the row but outside the mask.
    viewport.GetSceneObject().AddComponent<RectMask2D>();
    MakeImage(viewport.GetSceneObject(), "row", {0, 50, 300, 20});

    EXPECT_EQ(HitNames({50, 60}), (std::vector<std::string>{"row", "viewport"}));
    // Outside the mask the row is clipped, and so is the mask's own graphic, being outside it too.
    EXPECT_TRUE(HitNames({200, 60}).empty());
}

TEST_F(CanvasRaycastTest, ScalerAndCameraPlaceTheCanvas)
{
    Canvas& canvas = MakeCanvas("canvas");
    auto& scaler = canvas.GetSceneObject().AddComponent<CanvasScaler>();
    scaler.SetScaleMode(CanvasScaler::EScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({500, 250});
    // Applies the new scale now, because the checks below read sizes and corners without stepping
    // a frame.
    canvas.UpdateCanvas();

    // Canvas units are two screen pixels: the canvas is 500 x 250 and a 50-unit image at (10, 10)
    // covers screen pixels 20 to 120.
    EXPECT_EQ(canvas.GetComponent<RectTransform>()->GetRect().Size(), Vector2(500, 250));
    Image& image = MakeImage(canvas, "image", {10, 10, 50, 50});
    const auto corners = image.GetRectTransform()->GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right: 10 x 2 = 20 and (10 + 50) x 2 = 120.
    EXPECT_EQ(corners[0], Vector3(20, 20, 0));
    EXPECT_EQ(corners[2], Vector3(120, 120, 0));
    EXPECT_EQ(HitNames({110, 110}).size(), 1u);
    EXPECT_TRUE(HitNames({130, 110}).empty());

    // Matching the height of a screen twice as wide as the reference's aspect.
    canvas.SetScreenSize({2000, 500});
    // At 1 the height alone decides: 500 / 250 = 2, where the width would have given 2000 / 500 =
    // 4. The canvas is then 2000 / 2 by 500 / 2 units.
    scaler.SetMatchWidthOrHeight(1.0f);
    canvas.UpdateCanvas();
    EXPECT_FLOAT_EQ(canvas.GetScaleFactor(), 2.0f);
    EXPECT_EQ(canvas.GetComponent<RectTransform>()->GetRect().Size(), Vector2(1000, 250));

    // Drawn through a camera whose world units are 100 pixels, centred on the world origin.
    struct FakeCamera final : Component, ICanvasCamera
    {
        Vector3 ScreenToWorldPoint(Vector2 screen) const override
        {
            // The middle of the 2000 x 500 screen, (1000, 250), maps to the origin.
            return {(screen.X - 1000.0f) / 100.0f, (screen.Y - 250.0f) / 100.0f, 0.0f};
        }
    };
    auto& camera = scenes.CreateObject("camera").AddComponent<FakeCamera>();
    canvas.SetWorldCamera(&camera);
    canvas.SetRenderMode(ERenderMode::ScreenSpaceCamera);
    const Vector3 corner = image.GetRectTransform()->GetWorldCorners()[0];
    // The image's corner is still at screen pixel (20, 20), so (20 - 1000) / 100 = -9.8 and (20 -
    // 250) / 100 = -2.3.
    EXPECT_NEAR(corner.X, -9.8f, 1e-4f);
    EXPECT_NEAR(corner.Y, -2.3f, 1e-4f);
    // Hit points are still given in screen pixels, so the same two points as under the overlay
    // give the same answers although the corners are now in camera units.
    EXPECT_EQ(HitNames({110, 110}).size(), 1u);
    EXPECT_TRUE(HitNames({130, 110}).empty());
}

}  // namespace
}  // namespace Engine::UI
