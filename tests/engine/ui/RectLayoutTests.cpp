#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UITestSupport.h"

namespace Engine::UI
{
namespace
{

using EAxis = RectTransform::EAxis;

void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-3f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-3f);
    EXPECT_NEAR(actual.Width, expected.Width, 1e-3f);
    EXPECT_NEAR(actual.Height, expected.Height, 1e-3f);
}

// A 400 x 200 panel anchored and pivoted in the middle of a 1000 x 500 overlay canvas, so its
// pivot is at (500, 250) and its rectangle spans (-200, -100) to (200, 100).
class RectLayoutTest : public Testing::UIFixture
{
protected:
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& panel = MakePanel();

    RectTransform& MakePanel()
    {
        auto& rect = canvas.GetSceneObject().CreateChild("panel").AddComponent<RectTransform>();
        rect.SetSizeDelta({400, 200});
        return rect;
    }

    RectTransform& AddChild(const std::string& name)
    {
        return panel.GetSceneObject().CreateChild(name).AddComponent<RectTransform>();
    }
};

struct RectCase
{
    const char* Name;
    Vector2 AnchorMin;
    Vector2 AnchorMax;
    Vector2 Pivot;
    Vector2 AnchoredPosition;
    Vector2 SizeDelta;
    Rect InParent;  // the panel's rect spans (-200, -100) to (200, 100)
};

class RectMathTest : public RectLayoutTest, public ::testing::WithParamInterface<RectCase>
{
};

TEST_P(RectMathTest, RectFollowsAnchorsPivotPositionAndSize)
{
    const RectCase& c = GetParam();
    RectTransform& child = AddChild("child");
    child.SetAnchorMin(c.AnchorMin);
    child.SetAnchorMax(c.AnchorMax);
    child.SetPivot(c.Pivot);
    child.SetSizeDelta(c.SizeDelta);
    child.SetAnchoredPosition(c.AnchoredPosition);

    ExpectRect(child.GetRectInParentSpace(), c.InParent);
    EXPECT_EQ(child.GetAnchoredPosition(), c.AnchoredPosition);
    EXPECT_EQ(child.GetParentSize(), Vector2(400, 200));
    const auto corners = child.GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(500 + c.InParent.XMin(), 250 + c.InParent.YMin(), 0));
    EXPECT_EQ(corners[2], Vector3(500 + c.InParent.XMax(), 250 + c.InParent.YMax(), 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectMathTest,
    ::testing::Values(
        RectCase{
            "Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 50}, {-40, -25, 100, 50}},
        RectCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 20}, {140, 70, 50, 20}},
        RectCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}},
        RectCase{"StretchedAcrossTheTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {-200, 65, 400, 30}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(RectLayoutTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentChanges)
{
    RectTransform& fill = AddChild("fill");
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    fill.SetSizeDelta({-20, -10});
    RectTransform& mark = fill.GetSceneObject().CreateChild("mark").AddComponent<RectTransform>();
    mark.SetAnchorMin({1, 0.5f});
    mark.SetAnchorMax({1, 0.5f});
    mark.SetAnchoredPosition({-5, 0});

    panel.SetSizeDelta({600, 300});
    EXPECT_EQ(fill.GetRect().Size(), Vector2(580, 290));
    EXPECT_EQ(fill.GetAnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(mark.GetAnchoredPosition(), Vector2(-5, 0));
    EXPECT_EQ(mark.GetTransform().GetPosition(), Vector3(500 + 290 - 5, 250, 0));

    // A pivot change keeps the anchored position, so the rectangle moves around the pivot.
    panel.SetPivot({1, 1});
    EXPECT_EQ(panel.GetAnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(panel.GetWorldCorners()[2], Vector3(500, 250, 0));
    EXPECT_EQ(mark.GetAnchoredPosition(), Vector2(-5, 0));
}

TEST_F(RectLayoutTest, SetSizeWithCurrentAnchorsAllowsForTheAnchorSpan)
{
    RectTransform& fixed = AddChild("fixed");
    fixed.SetSizeWithCurrentAnchors(EAxis::Horizontal, 70);
    EXPECT_EQ(fixed.GetSizeDelta(), Vector2(70, 100));

    RectTransform& stretched = AddChild("stretched");
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 0.5f});
    stretched.SetPivot({0, 0});
    stretched.SetSizeWithCurrentAnchors(EAxis::Horizontal, 100);
    stretched.SetSizeWithCurrentAnchors(EAxis::Vertical, 30);
    EXPECT_EQ(stretched.GetSizeDelta(), Vector2(-300, -70));
    ExpectRect(stretched.GetRectInParentSpace(), {-200, -100, 100, 30});
}

TEST_F(RectLayoutTest, LayoutGroupsPlaceChildrenInSiblingOrderAndFittersSizeToThem)
{
    auto& row = panel.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    row.SetPadding({10, 20, 5, 5});
    row.SetSpacing(4);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    row.SetChildAlignment(ETextAnchor::MiddleLeft);
    auto& fitter = panel.GetSceneObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::EFitMode::PreferredSize);
    RectTransform& a = MakeRect(panel.GetSceneObject(), "a", {0, 0, 100, 40});
    RectTransform& b = MakeRect(panel.GetSceneObject(), "b", {0, 0, 50, 60});
    RectTransform& hidden = MakeRect(panel.GetSceneObject(), "hidden", {0, 0, 500, 500});
    hidden.GetSceneObject().SetActive(false);
    RectTransform& label = MakeRect(panel.GetSceneObject(), "label", {0, 0, 1, 1});
    label.GetSceneObject().AddComponent<TextLabel>().SetText("x3");  // 2 characters at 36: 36 x 43.2
    label.GetSceneObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::EFitMode::PreferredSize);

    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // Width: 10 + 100 + 4 + 50 + 4 + 1 + 20; the label's height is fitted, its width kept.
    EXPECT_FLOAT_EQ(panel.GetRect().Width, 189);
    ExpectRect(a.GetRectInParentSpace(), {-94.5f + 10, -20, 100, 40});
    ExpectRect(b.GetRectInParentSpace(), {-94.5f + 114, -30, 50, 60});
    ExpectRect(label.GetRectInParentSpace(), {-94.5f + 168, -21.6f, 1, 43.2f});

    // Moving a child to the front lays it out first.
    b.GetSceneObject().SetAsFirstSibling();
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_FLOAT_EQ(b.GetRectInParentSpace().X, -94.5f + 10);
    EXPECT_FLOAT_EQ(a.GetRectInParentSpace().X, -94.5f + 64);

    // The canvas rebuilds the layout every frame without being asked.
    a.SetSizeDelta({200, 40});
    runtime.Step(Frame);
    EXPECT_FLOAT_EQ(panel.GetRect().Width, 289);
}

TEST_F(RectLayoutTest, GridsFillRowsFromTheTopLeft)
{
    auto& grid = panel.GetSceneObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 20});
    grid.SetConstraint(GridLayoutGroup::EConstraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i)
    {
        cells.push_back(&AddChild("cell-" + std::to_string(i)));
    }

    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    ExpectRect(cells[0]->GetRectInParentSpace(), {-200, 50, 100, 50});
    ExpectRect(cells[2]->GetRectInParentSpace(), {20, 50, 100, 50});
    ExpectRect(cells[3]->GetRectInParentSpace(), {-200, -20, 100, 50});
    EXPECT_FLOAT_EQ(grid.CalculatePreferredSize(RectTransform::EAxis::Horizontal), 320);
    EXPECT_FLOAT_EQ(grid.CalculatePreferredSize(RectTransform::EAxis::Vertical), 120);
}

}  // namespace
}  // namespace Engine::UI
