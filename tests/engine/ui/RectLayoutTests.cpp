/*
 * Checks how rectangles follow from anchors, pivots and sizes, how layout groups and size fitters
 * arrange children, and when a canvas runs a layout pass. The first tests read positions straight
 * after setting properties or after forcing a rebuild on the panel. The later ones let a frame lay
 * out a column, record the canvas's pass count, make one change and compare both the resulting
 * column and the count. That baseline is only meaningful once the column has settled, so the
 * fixture steps a frame before the test body runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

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

// Compares each component with a small tolerance, since positions such as -21.6 come out of float
// arithmetic and need not match exactly.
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
    // Must follow the canvas, because MakePanel creates the panel under the canvas's object.
    RectTransform& panel = MakePanel();

    RectTransform& MakePanel()
    {
        auto& rect = canvas.GetSceneObject().CreateChild("panel").AddComponent<RectTransform>();
        // Only the size is set: the centred anchors and pivot are the defaults of a new
        // RectTransform, which the coordinates expected in these tests rely on.
        rect.SetSizeDelta({400, 200});
        return rect;
    }

    RectTransform& AddChild(const std::string& name)
    {
        // The child keeps the default anchors, pivot and size until a test changes them. The
        // default size is 100 x 100, which shows where a test sets one axis and expects 100 on the
        // other.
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
    // Reading the position back must return what was set, whatever the anchors and pivot are.
    EXPECT_EQ(child.GetAnchoredPosition(), c.AnchoredPosition);
    EXPECT_EQ(child.GetParentSize(), Vector2(400, 200));
    const auto corners = child.GetWorldCorners();
    // Parent space is measured from the panel's pivot at (500, 250), and this canvas has one unit
    // per pixel, so adding the pivot gives the world corner.
    EXPECT_EQ(corners[0], Vector3(500 + c.InParent.XMin(), 250 + c.InParent.YMin(), 0));
    EXPECT_EQ(corners[2], Vector3(500 + c.InParent.XMax(), 250 + c.InParent.YMax(), 0));
}

// With stretched anchors the size delta is added to the anchor span: 400 - 20 = 380 wide and 200 -
// 10 = 190 high. For the top-right corner, the anchor (200, 100) moved by (-10, -10) puts the
// pivot at (190, 90); as the pivot is the rectangle's own top-right corner, it starts at (190 -
// 50, 90 - 20) = (140, 70).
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
    // Anchored to the middle of the right edge of fill, so it must move when fill grows, which
    // happens only through the panel two levels up.
    mark.SetAnchorMin({1, 0.5f});
    mark.SetAnchorMax({1, 0.5f});
    mark.SetAnchoredPosition({-5, 0});

    panel.SetSizeDelta({600, 300});
    // The fill keeps its inset from the panel: 600 - 20 = 580 and 300 - 10 = 290.
    EXPECT_EQ(fill.GetRect().Size(), Vector2(580, 290));
    EXPECT_EQ(fill.GetAnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(mark.GetAnchoredPosition(), Vector2(-5, 0));
    // The fill is centred on x = 500 and 580 wide, so its right edge is at 790 and the mark sits 5
    // to the left of it, at 785.
    EXPECT_EQ(mark.GetTransform().GetPosition(), Vector3(500 + 290 - 5, 250, 0));

    // A pivot change keeps the anchored position, so the rectangle moves around the pivot.
    panel.SetPivot({1, 1});
    EXPECT_EQ(panel.GetAnchoredPosition(), Vector2(0, 0));
    // The pivot stays on the anchor point at the canvas's centre, and with pivot (1, 1) that point
    // is now the panel's top-right corner.
    EXPECT_EQ(panel.GetWorldCorners()[2], Vector3(500, 250, 0));
    EXPECT_EQ(mark.GetAnchoredPosition(), Vector2(-5, 0));
}

TEST_F(RectLayoutTest, SetSizeWithCurrentAnchorsAllowsForTheAnchorSpan)
{
    RectTransform& fixed = AddChild("fixed");
    // Both anchors are at one point, so the span is zero and the size delta equals the size. The
    // height is not touched and keeps its default of 100.
    fixed.SetSizeWithCurrentAnchors(EAxis::Horizontal, 70);
    EXPECT_EQ(fixed.GetSizeDelta(), Vector2(70, 100));

    RectTransform& stretched = AddChild("stretched");
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 0.5f});
    stretched.SetPivot({0, 0});
    stretched.SetSizeWithCurrentAnchors(EAxis::Horizontal, 100);
    stretched.SetSizeWithCurrentAnchors(EAxis::Vertical, 30);
    // The anchors span 400 x 100 of the panel, so the deltas are 100 - 400 = -300 and 30 - 100 =
    // -70. With the pivot at (0, 0) the rectangle keeps its corner at (-200, -100).
    EXPECT_EQ(stretched.GetSizeDelta(), Vector2(-300, -70));
    ExpectRect(stretched.GetRectInParentSpace(), {-200, -100, 100, 30});
}

TEST_F(RectLayoutTest, LayoutGroupsPlaceChildrenInSiblingOrderAndFittersSizeToThem)
{
    auto& row = panel.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    // Left and right padding come first, then the vertical pair. The two vertical values are
    // equal, so children aligned to the middle are centred on y = 0.
    row.SetPadding({10, 20, 5, 5});
    row.SetSpacing(4);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    row.SetChildAlignment(ETextAnchor::MiddleLeft);
    auto& fitter = panel.GetSceneObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::EFitMode::PreferredSize);
    RectTransform& a = MakeRect(panel.GetSceneObject(), "a", {0, 0, 100, 40});
    RectTransform& b = MakeRect(panel.GetSceneObject(), "b", {0, 0, 50, 60});
    // Large enough that counting it would visibly change the width and the positions, which shows
    // that inactive children take no space.
    RectTransform& hidden = MakeRect(panel.GetSceneObject(), "hidden", {0, 0, 500, 500});
    hidden.GetSceneObject().SetActive(false);
    RectTransform& label = MakeRect(panel.GetSceneObject(), "label", {0, 0, 1, 1});
    label.GetSceneObject().AddComponent<TextLabel>().SetText("x3");  // 2 characters at 36: 36 x 43.2
    label.GetSceneObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::EFitMode::PreferredSize);

    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // Width: 10 + 100 + 4 + 50 + 4 + 1 + 20; the label's height is fitted, its width kept.
    EXPECT_FLOAT_EQ(panel.GetRect().Width, 189);
    // The panel is pivoted at its centre, so its left edge is at -189 / 2 = -94.5. From there a
    // starts at 10, b at 10 + 100 + 4 = 114 and the label at 114 + 50 + 4 = 168.
    ExpectRect(a.GetRectInParentSpace(), {-94.5f + 10, -20, 100, 40});
    ExpectRect(b.GetRectInParentSpace(), {-94.5f + 114, -30, 50, 60});
    ExpectRect(label.GetRectInParentSpace(), {-94.5f + 168, -21.6f, 1, 43.2f});

    // Moving a child to the front lays it out first.
    b.GetSceneObject().SetAsFirstSibling();
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_FLOAT_EQ(b.GetRectInParentSpace().X, -94.5f + 10);
    // Now b takes the first place, so a starts after it at 10 + 50 + 4 = 64.
    EXPECT_FLOAT_EQ(a.GetRectInParentSpace().X, -94.5f + 64);

    // The canvas lays out a change at its next pass without being asked.
    a.SetSizeDelta({200, 40});
    runtime.Step(Frame);
    // The child grew by 100, so the fitted panel goes from 189 to 289.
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
    // Four cells in three columns, so the last one has to wrap to a second row.
    for (int i = 0; i < 4; ++i)
    {
        cells.push_back(&AddChild("cell-" + std::to_string(i)));
    }

    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // Rows start at the panel's top-left corner (-200, 100). Columns are 110 apart, so the third
    // is at -200 + 220 = 20; rows are 70 apart, so the second goes from 50 down to -20.
    ExpectRect(cells[0]->GetRectInParentSpace(), {-200, 50, 100, 50});
    ExpectRect(cells[2]->GetRectInParentSpace(), {20, 50, 100, 50});
    ExpectRect(cells[3]->GetRectInParentSpace(), {-200, -20, 100, 50});
    // Three columns and two gaps need 300 + 20, and two rows with one gap need 100 + 20.
    EXPECT_FLOAT_EQ(grid.CalculatePreferredSize(RectTransform::EAxis::Horizontal), 320);
    EXPECT_FLOAT_EQ(grid.CalculatePreferredSize(RectTransform::EAxis::Vertical), 120);
}

// A column of three children on the panel, which fits its height to them: a (100 x 40), b (50 x 60)
// and a label fitted to its text ("ab" at font size 10: 12 high), laid out by one frame.
class LayoutPassTest : public RectLayoutTest
{
protected:
    // Declaration order matters here. The children are created in the order they should stack, and
    // Settle comes last so that its frame lays out the complete column.
    VerticalLayoutGroup& column = AddColumn();
    RectTransform& a = MakeRect(panel.GetSceneObject(), "a", {0, 0, 100, 40});
    RectTransform& b = MakeRect(panel.GetSceneObject(), "b", {0, 0, 50, 60});
    TextLabel& label = AddLabel();
    std::int64_t settledPasses = Settle();

    VerticalLayoutGroup& AddColumn()
    {
        auto& group = panel.GetSceneObject().AddComponent<VerticalLayoutGroup>();
        group.SetChildForceExpandWidth(false);
        group.SetChildForceExpandHeight(false);
        panel.GetSceneObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
            ContentSizeFitter::EFitMode::PreferredSize);
        return group;
    }

    TextLabel& AddLabel()
    {
        SceneObject& object = MakeRect(panel.GetSceneObject(), "label", {0, 0, 30, 1}).GetSceneObject();
        object.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::EFitMode::PreferredSize);
        auto& text = object.AddComponent<TextLabel>();
        // Each line of text is 1.2 times the font size high, so one line at size 10 fits to 12 and
        // two lines to 24.
        text.SetFontSize(10);
        text.SetText("ab");
        return text;
    }

    std::int64_t Settle()
    {
        runtime.Step(Frame);
        // Read after the frame, so the passes spent on building the column are already in the
        // baseline.
        return canvas.GetLayoutPassCount();
    }

    // The active children top to bottom as "name:top-bottom", measured down from the panel's top
    // edge, then the panel's height.
    std::string Column() const
    {
        // The y axis points up, so distances down the column are the top minus y. With a height of
        // 112 the top is at 56; b spans y from 16 down to -44 and is printed as 40-100.
        const float top = panel.GetRect().YMax();
        std::ostringstream text;
        for (SceneObject* child : panel.GetSceneObject().GetChildren())
        {
            // Skipped because the group gives inactive children no place, so their old rectangles
            // would say nothing about the layout.
            if (child->IsActiveInHierarchy())
            {
                const Rect rect = child->GetComponent<RectTransform>()->GetRectInParentSpace();
                text << child->GetName() << ':' << top - rect.YMax() << '-' << top - rect.YMin() << ' ';
            }
        }
        text << "| " << panel.GetRect().Height;
        return text.str();
    }
};

TEST_F(LayoutPassTest, ACanvasAtRestDoesNoLayoutWork)
{
    ASSERT_EQ(Column(), "a:0-40 b:40-100 label:100-112 | 112");
    runtime.Step(Frame, 30);
    EXPECT_EQ(canvas.GetLayoutPassCount(), settledPasses);

    // Changes outside the canvas, and settings that do not move the layout, ask for no pass.
    MakeRect(scenes.CreateObject("elsewhere"), "rect", {0, 0, 10, 10}).SetSizeDelta({20, 20});
    label.SetColor({1, 0, 0, 1});
    // Sets the text the label already has, which must count as no change.
    label.SetText("ab");
    runtime.Step(Frame, 3);
    EXPECT_EQ(canvas.GetLayoutPassCount(), settledPasses);
}

// Declared ahead because the two types name each other: the case holds a function that takes the
// fixture, and the fixture is parameterized by the case.
class LayoutChangeTest;

struct LayoutChange
{
    const char* Name;
    // A plain function pointer, so the lambdas below can capture nothing and reach the objects
    // through the fixture they are given.
    void (*Change)(LayoutChangeTest& test);
    // The expected layout after one frame, in the format that Column() writes.
    const char* Column;
};

// GoogleTest finds this by argument lookup and uses it to print a parameter, which would otherwise
// appear as raw bytes.
void PrintTo(const LayoutChange& change, std::ostream* out)
{
    *out << change.Name;
}

// The case lambdas are not members of the fixture, so the inherited protected members they use are
// made public here.
class LayoutChangeTest : public LayoutPassTest, public ::testing::WithParamInterface<LayoutChange>
{
public:
    using LayoutPassTest::a;
    using LayoutPassTest::b;
    using LayoutPassTest::column;
    using LayoutPassTest::label;
    using LayoutPassTest::MakeRect;
    using LayoutPassTest::panel;
    using LayoutPassTest::scenes;
};

TEST_P(LayoutChangeTest, AChangeAfterACleanFrameIsLaidOutByOnePassInTheNextFrame)
{
    GetParam().Change(*this);
    runtime.Step(Frame);
    EXPECT_EQ(Column(), GetParam().Column);
    // Exactly one pass, even for a case that makes several changes, such as adding two components
    // and setting a text.
    EXPECT_EQ(canvas.GetLayoutPassCount(), settledPasses + 1);

    // What the pass wrote asks for no other.
    runtime.Step(Frame, 2);
    EXPECT_EQ(canvas.GetLayoutPassCount(), settledPasses + 1);
}

// The expected strings follow from stacking the heights. With spacing 5, for example, b starts at
// 40 + 5 = 45, the label at 105 + 5 = 110, and the panel ends at 122.
INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutChangeTest,
    ::testing::Values(
        LayoutChange{"ChildResized",
                     [](LayoutChangeTest& test) {
                         test.a.SetSizeDelta({100, 50});
                     },
                     "a:0-50 b:50-110 label:110-122 | 122"},
        LayoutChange{"ChildMovedByHand",
                     [](LayoutChangeTest& test) {
                         // The group decides where its children go, so the pass puts b back and
                         // the column reads as before, though the move still costs a pass.
                         test.b.SetAnchoredPosition({300, 300});
                     },
                     "a:0-40 b:40-100 label:100-112 | 112"},
        LayoutChange{"TextChanged", [](LayoutChangeTest& test) { test.label.SetText("ab\ncd"); },
                     "a:0-40 b:40-100 label:100-124 | 124"},
        LayoutChange{"GroupSettingChanged", [](LayoutChangeTest& test) { test.column.SetSpacing(5); },
                     "a:0-40 b:45-105 label:110-122 | 122"},
        LayoutChange{"ComponentsAdded",
                     [](LayoutChangeTest& test)
                     {
                         SceneObject& object = test.b.GetSceneObject();
                         object.AddComponent<TextLabel>().SetFontSize(10);
                         object.GetComponent<TextLabel>()->SetText("xy");
                         // The fitter now takes b's height from its single line of text, 12
                         // instead of 60, so the column shrinks by 48.
                         object.AddComponent<ContentSizeFitter>().SetVerticalFit(
                             ContentSizeFitter::EFitMode::PreferredSize);
                     },
                     "a:0-40 b:40-52 label:52-64 | 64"},
        LayoutChange{"ChildAdded",
                     [](LayoutChangeTest& test) {
                         test.MakeRect(test.panel.GetSceneObject(), "d", {0, 0, 10, 10});
                     },
                     "a:0-40 b:40-100 label:100-112 d:112-122 | 122"},
        LayoutChange{"ChildMovedIn",
                     [](LayoutChangeTest& test)
                     {
                         SceneObject& d = test.scenes.CreateObject("d");
                         // Sized while still outside the canvas, so joining the panel is the
                         // change that has to ask for the pass.
                         d.AddComponent<RectTransform>().SetSizeDelta({10, 10});
                         d.SetParent(&test.panel.GetSceneObject());
                     },
                     "a:0-40 b:40-100 label:100-112 d:112-122 | 122"},
        LayoutChange{"ChildMovedToTheFront",
                     [](LayoutChangeTest& test) { test.b.GetSceneObject().SetAsFirstSibling(); },
                     "b:0-60 a:60-100 label:100-112 | 112"},
        LayoutChange{"ChildDeactivated",
                     [](LayoutChangeTest& test) { test.b.GetSceneObject().SetActive(false); },
                     "a:0-40 label:40-52 | 52"},
        LayoutChange{"ChildDestroyed", [](LayoutChangeTest& test) { Destroy(test.b.GetSceneObject()); },
                     "a:0-40 label:40-52 | 52"}),
    [](const auto& entry) { return std::string(entry.param.Name); });

}  // namespace
}  // namespace Engine::UI
