/*
 * Checks a horizontal scroll view whose list snaps its content so that one panel sits in the
 * middle. Pointer drags move the content through the scroll view, and on release the list takes
 * over and moves it to a panel over the following frames. The tests follow the content's x
 * position and the panel indexes the list reports. One test disables the list to check the scroll
 * view's own range and clamping.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnapList.h"
#include "tests/engine/ui/UITestSupport.h"

namespace Engine::UI
{
namespace
{

// A 400 x 200 horizontal scroll view at the screen's bottom-left whose content lays out five
// 100-wide panels 20 apart, padded by 150 on each side: panel i is centred when the content sits
// at x = -120 i.
class ScrollSnapListTest : public Testing::UIFixture
{
protected:
    Canvas& canvas = MakeCanvas("canvas");
    Image& view = MakeImage(canvas, "scroll", {0, 0, 400, 200});
    // The order matters: the scroll view needs the content, and the list is added to an object
    // that already has both. The list's listener writes to changes, which is constructed last, so
    // it must not fire while the fixture is being built.
    RectTransform& content = MakeContent();
    ScrollRect& scroll = MakeScroll();
    ScrollSnapList& list = MakeList();
    std::vector<int> changes;

    RectTransform& MakeContent()
    {
        // The width of 1 is a placeholder that the fitter replaces: 150 + 5 x 100 + 4 x 20 + 150 =
        // 880.
        RectTransform& rect = MakeRect(view.GetSceneObject(), "content", {0, 0, 1, 200});
        auto& row = rect.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
        row.SetPadding({150, 150, 0, 0});
        row.SetSpacing(20);
        row.SetChildForceExpandWidth(false);
        rect.GetSceneObject().AddComponent<ContentSizeFitter>().SetHorizontalFit(
            ContentSizeFitter::EFitMode::PreferredSize);
        for (int i = 0; i < 5; ++i)
        {
            MakeImage(rect.GetSceneObject(), "panel-" + std::to_string(i), {0, 0, 100, 200});
        }
        return rect;
    }

    ScrollRect& MakeScroll()
    {
        auto& scrollRect = view.GetSceneObject().AddComponent<ScrollRect>();
        scrollRect.SetContent(&content);
        scrollRect.SetVertical(false);
        return scrollRect;
    }

    ScrollSnapList& MakeList()
    {
        auto& snapList = view.GetSceneObject().AddComponent<ScrollSnapList>();
        snapList.OnPanelChanged().AddListener([this](int index) { changes.push_back(index); });
        return snapList;
    }

    float ContentX() const { return content.GetAnchoredPosition().X; }
};

TEST_F(ScrollSnapListTest, ADragEndsSnappedToTheNearestPanel)
{
    ASSERT_EQ(list.GetPanelCount(), 5);
    EXPECT_EQ(list.GetCurrentPanel(), 0);

    // Begins 20 pixels in (the drag threshold is 10), then carries the content 130 to the left.
    for (const float x : {300.0f, 280.0f, 230.0f, 180.0f, 150.0f})
    {
        events.ProcessPointer({x, 100}, true);
        // A frame passes after each sample, so the scroll view can work out a velocity from the
        // movement.
        runtime.Step(Frame);
    }
    EXPECT_FLOAT_EQ(ContentX(), -130);
    // The current panel already follows the content during the drag: -130 is nearest to panel 1,
    // which is centred at -120.
    EXPECT_EQ(list.GetCurrentPanel(), 1);
    EXPECT_GT(std::abs(scroll.GetVelocity().X), 0.0f);

    events.ProcessPointer({150, 100}, false);
    // The release clears the velocity, so inertia does not carry the content on while the list is
    // snapping it.
    EXPECT_EQ(scroll.GetVelocity(), Vector2::Zero());
    runtime.Step(Frame);
    EXPECT_TRUE(list.IsSnapping());
    // One frame moves the content part of the way back, neither leaving it at -130 nor jumping to
    // -120.
    EXPECT_GT(ContentX(), -130);
    EXPECT_LT(ContentX(), -120);

    runtime.Step(Frame, 60);
    EXPECT_FALSE(list.IsSnapping());
    EXPECT_FLOAT_EQ(ContentX(), -120);
    EXPECT_EQ(changes, (std::vector<int>{1}));
}

TEST_F(ScrollSnapListTest, TheScrollViewMapsNormalizedPositionsAndClampsDrags)
{
    // The content is 880 wide in a 400-wide viewport: 480 of scroll range.
    list.SetEnabled(false);
    scroll.SetHorizontalNormalizedPosition(0.75f);
    // 0.75 of the 480 scroll range is 360, and the content moves left as the position grows.
    EXPECT_FLOAT_EQ(ContentX(), -360);
    EXPECT_FLOAT_EQ(scroll.GetNormalizedPosition().X, 0.75f);
    EXPECT_FLOAT_EQ(scroll.GetNormalizedPosition().Y, 0);

    scroll.SetMovementType(ScrollRect::EMovementType::Clamped);
    for (const float x : {100.0f, 120.0f, 900.0f})
    {
        events.ProcessPointer({x, 100}, true);
    }
    // The pointer's 780 pixels to the right would take the content from -360 to 420, but its left
    // edge may not pass that of the viewport.
    EXPECT_FLOAT_EQ(ContentX(), 0);
    for (const float x : {300.0f, -200.0f})
    {
        // The pointer was never released, so this continues the same drag, now far to the left and
        // up to the other limit of -480.
        events.ProcessPointer({x, 100}, true);
    }
    EXPECT_FLOAT_EQ(ContentX(), -480);
    EXPECT_FLOAT_EQ(scroll.GetHorizontalNormalizedPosition(), 1);
    EXPECT_EQ(content.GetAnchoredPosition().Y, 0);
}

TEST_F(ScrollSnapListTest, GoToRemoveAndRefresh)
{
    list.SetSnapSpeed(500);
    list.GoTo(3);
    // The target counts as current at once, before the content has moved.
    EXPECT_EQ(list.GetCurrentPanel(), 3);
    runtime.Step(Frame, 2);
    EXPECT_FLOAT_EQ(ContentX(), -360);
    // With five panels the valid indexes are 0 to 4, so both neighbours of that range are refused.
    EXPECT_THROW(list.GoTo(5), ArgumentOutOfRangeException);
    EXPECT_THROW(list.GoTo(-1), ArgumentOutOfRangeException);

    // Taking the first panel away keeps the same panel current and centred.
    SceneObject& removed = list.RemovePanel(0);
    EXPECT_EQ(removed.GetName(), "panel-0");
    EXPECT_EQ(removed.GetParent(), nullptr);
    // The same panel stays current but its index drops from 3 to 2, and its centred position moves
    // with it from -360 to -120 x 2 = -240.
    EXPECT_EQ(list.GetCurrentPanel(), 2);
    EXPECT_EQ(list.GetPanel(2).GetName(), "panel-3");
    runtime.Step(Frame, 2);
    EXPECT_FLOAT_EQ(ContentX(), -240);

    MakeImage(content.GetSceneObject(), "panel-5", {0, 0, 100, 200});
    // The new image was added straight to the content, not through the list, so the list is
    // refreshed before its count and indexes are read.
    list.Refresh();
    EXPECT_EQ(list.GetPanelCount(), 5);
    EXPECT_EQ(list.GetPanel(4).GetName(), "panel-5");
    // The index shift caused by the removal is reported as a change, while the refused calls and
    // the refresh report nothing.
    EXPECT_EQ(changes, (std::vector<int>{3, 2}));
}

}  // namespace
}  // namespace Engine::UI
