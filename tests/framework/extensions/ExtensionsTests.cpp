/*
 * Checks small helper functions against tables and hand-computed values: timer texts, random
 * choice, splitting a total into piles, number and colour operations, bounds and scrolling. The
 * tests share no fixture, and each builds what it needs; a runtime is created only where scene
 * objects are involved. Random choices use either a fixed seed or a stub generator, so their
 * results repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Random.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "framework/extensions/BoundsExtensions.h"
#include "framework/extensions/DateTimeExtensions.h"
#include "framework/extensions/EnumerableExtensions.h"
#include "framework/extensions/RandomExtensions.h"
#include "framework/extensions/ScrollViewExtensions.h"
#include "framework/extensions/ValueExtensions.h"

namespace Quorvane::Core::Extensions::Testing
{
namespace
{

TEST(DurationFormatTest, FormatsEveryTimerText)
{
    struct Case
    {
        std::int64_t Seconds;
        std::string HHMMSS;
        std::string DDHHMMSS;
        std::string TimeFormat;
    };
    // The first two formats leave out the hours below 3600 s, while the third keeps them. From one
    // day on, the second switches to days and hours and drops the rest: 30 h 5 s becomes "1d 6h".
    // Negative input is divided towards zero and each part keeps its sign, so -75 gives -1 minute
    // and -15 seconds. 86,399 is the last value before the switch to days.
    const std::vector<Case> cases = {
        {0, "00:00", "00:00", "00:00:00"},
        {59, "00:59", "00:59", "00:00:59"},
        {-75, "-01:-15", "-01:-15", "00:-01:-15"},
        {3600, "01:00:00", "01:00:00", "01:00:00"},
        {3661, "01:01:01", "01:01:01", "01:01:01"},
        {86'399, "23:59:59", "23:59:59", "23:59:59"},
        {25 * 3600, "25:00:00", "1d 1h", "25:00:00"},
        {30 * 3600 + 5, "30:00:05", "1d 6h", "30:00:05"},
        {100 * 3600, "100:00:00", "4d 4h", "100:00:00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Seconds);
        // The first two formatters are given a 32-bit count and the third the 64-bit one; the
        // largest case, 360,000, fits both.
        const auto seconds32 = static_cast<std::int32_t>(c.Seconds);
        EXPECT_EQ(DateTimeExtensions::FormatHHMMSS(seconds32), c.HHMMSS);
        EXPECT_EQ(DateTimeExtensions::FormatDDHHMMSS(seconds32, "{0}d {1}h"), c.DDHHMMSS);
        EXPECT_EQ(FormatExtensions::ToTimeFormatHHMMSS(c.Seconds), c.TimeFormat);
    }
    // Part of a second is cut off towards zero, so -1.5 becomes -1; rounding down would give -2.
    EXPECT_EQ(DateTimeExtensions::TotalSeconds(
                  Engine::Data::DateTime::FromUnixTicks(-15'000'000)),  // 1.5 s before the epoch
              -1);
}

TEST(RandomChoiceTest, WeightedChoiceFollowsTheWeightsAndRejectsANonPositiveTotal)
{
    Engine::Random random(11);
    const std::vector<std::string> names = {"a", "b", "c"};
    // Only "b" has a weight, so all fifty draws must return it whatever the generator yields.
    const std::vector<int> middleOnly = {0, 5, 0};
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_EQ(
            RandomExtensions::GetRandomItem(
                names,
                [&](const std::string& name) { return middleOnly[static_cast<std::size_t>(name[0] - 'a')]; },
                random),
            "b");
    }

    // Weights whose 32-bit sum would wrap to a negative number are summed in 64 bits.
    std::map<int, int> picks;
    // The total is 4,294,967,294, which would read as -2 in 32 bits and so count as non-positive.
    // Both items must turn up, since their weights are equal.
    for (int i = 0; i < 200; ++i)
    {
        ++picks[RandomExtensions::GetRandomItem(
            std::vector<int>{0, 1}, [](int) { return std::numeric_limits<int>::max(); }, random)];
    }
    EXPECT_GT(picks[0], 0);
    EXPECT_GT(picks[1], 0);
    const std::vector<int> firstAndLast = {1, 0, 3};
    std::map<int, int> counts;
    // With weights 1, 0 and 3, about 100 and 300 of the 400 draws are expected for the outer
    // items. The test asks only for their order, and that the zero weight is never chosen.
    for (int i = 0; i < 400; ++i)
    {
        ++counts[RandomExtensions::GetRandomItem(
            std::vector<int>{0, 1, 2},
            [&](int index) { return firstAndLast[static_cast<std::size_t>(index)]; }, random)];
    }
    EXPECT_EQ(counts.count(1), 0u);
    EXPECT_GT(counts[2], counts[0]);

    // Totals of 0, 0 and -1. The last shows that one positive weight does not help when the sum is
    // below 1.
    for (const std::vector<int>& weights :
         {std::vector<int>{}, std::vector<int>{0, 0}, std::vector<int>{2, -3}})
    {
        try
        {
            (void)RandomExtensions::GetRandomItem(
                weights, [](int weight) { return weight; }, random);
            // Reached only if the call returned normally; without it a missing exception would
            // pass unnoticed.
            ADD_FAILURE() << "no error for " << weights.size() << " weights";
        }
        catch (const Engine::ArgumentException& error)
        {
            EXPECT_STREQ(error.what(), "Collection count and weights must be greater than 0");
        }
    }
}

// Counts draws, so that a choice over nothing can be seen not to draw.
class CountingRandom final : public Engine::IRandom
{
public:
    float Range(float min, float /*max*/) override { return min; }
    // Returns the highest value below the exclusive upper bound, so a choice among three items
    // takes index 2, the last one.
    int Range(int /*min*/, int max) override
    {
        ++Draws;
        return max - 1;
    }
    std::uint32_t NextUInt32() override { return 0; }
    int Draws = 0;
};

TEST(RandomChoiceTest, UniformChoiceGivesTheDefaultForAnEmptyArrayWithoutDrawing)
{
    CountingRandom random;
    // An empty array yields the element type's default, 0 for int, and must leave the draw counter
    // alone.
    EXPECT_EQ(RandomExtensions::GetRandomItem(std::vector<int>{}, random), 0);
    EXPECT_EQ(random.Draws, 0);
    EXPECT_EQ(RandomExtensions::GetRandomItem(std::vector<int>{4, 5, 6}, random), 6);
    EXPECT_EQ(random.Draws, 1);
}

TEST(ValueExtensionsTest, DistributesRewardItemsIntoPiles)
{
    struct Case
    {
        int Total;
        int MaxCount;
        std::vector<int> Piles;
    };
    // Each pile gets the whole quotient and the last also takes the remainder: 11 over 4 gives 2,
    // 2, 2 and 2 + 3 = 5. There are never more piles than items, so 3 over 5 gives three ones. A
    // pile count of zero or less puts everything into one pile, and a total of zero gives none.
    const std::vector<Case> cases = {
        {10, 3, {3, 3, 4}}, {3, 3, {1, 1, 1}}, {3, 5, {1, 1, 1}},     {0, 4, {}},
        {7, 0, {7}},        {7, -2, {7}},      {11, 4, {2, 2, 2, 5}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(NumberExtensions::DistributeRewardItems(c.Total, c.MaxCount), c.Piles)
            << c.Total << " over " << c.MaxCount;
    }
    EXPECT_THROW((void)NumberExtensions::DistributeRewardItems(-1, 3), Engine::ArgumentException);
}

TEST(ValueExtensionsTest, SmallOperationsOnSequencesNumbersAndColours)
{
    EXPECT_EQ(EnumerableExtensions::IndexOf(std::vector<int>{}, [](int) { return true; }), -1);
    // Two elements match; the index of the first is expected.
    EXPECT_EQ(EnumerableExtensions::IndexOf(std::vector<int>{1, 2, 3, 3}, [](int v) { return v == 3; }), 2);
    EXPECT_FLOAT_EQ(FloatExtensions::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    // Input outside the source range is extrapolated, not clamped: 20 on a range of 0 to 10 gives
    // 2.
    EXPECT_FLOAT_EQ(FloatExtensions::Remap(20.0f, 0.0f, 10.0f, 0.0f, 1.0f), 2.0f);
    // The source range has no width, so a plain division would be by zero; the start of the target
    // range is expected instead.
    EXPECT_FLOAT_EQ(FloatExtensions::Remap(5.0f, 1.0f, 1.0f, 3.0f, 4.0f), 3.0f);
    EXPECT_EQ(StringExtensions::JoinToString(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
    EXPECT_EQ(ColorExtensions::WithAlpha(Engine::Color::White(), 0.25f),
              (Engine::Color{1.0f, 1.0f, 1.0f, 0.25f}));
}

TEST(BoundsExtensionsTest, RimPointsAndObjectBounds)
{
    // Given as centre and full size, so the half sizes are 2, 3 and 4. The top is 2 + 3 = 5, the
    // left edge 1 - 2 = -1, and z stays at the centre.
    const Engine::Bounds box({1.0f, 2.0f, 3.0f}, {4.0f, 6.0f, 8.0f});
    EXPECT_EQ(BoundsExtensions::TopCenter(box), (Engine::Vector3{1.0f, 5.0f, 3.0f}));
    EXPECT_EQ(BoundsExtensions::BottomLeft(box), (Engine::Vector3{-1.0f, -1.0f, 3.0f}));
    EXPECT_EQ(BoundsExtensions::RightCenter(box), (Engine::Vector3{3.0f, 2.0f, 3.0f}));
    EXPECT_EQ(BoundsExtensions::Translate(box, {1.0f, 0.0f, 0.0f}).Center,
              (Engine::Vector3{2.0f, 2.0f, 3.0f}));

    Engine::Runtime runtime;
    Engine::SceneObject& plain = runtime.GetSceneManager().CreateObject("plain");
    plain.GetTransform().SetPosition({4.0f, 5.0f, 0.0f});
    // An object with only a transform still gets bounds: a point of zero size at its position.
    const Engine::Bounds bounds = BoundsExtensions::GetObjectBounds(plain);
    EXPECT_EQ(bounds.Center, (Engine::Vector3{4.0f, 5.0f, 0.0f}));
    EXPECT_EQ(bounds.Size(), Engine::Vector3::Zero());
}

TEST(ScrollViewExtensionsTest, SnapsTheContentToTheTargetOnTheScrollingAxesOnly)
{
    Engine::Runtime runtime;
    Engine::SceneObject& view = runtime.GetSceneManager().CreateObject("view");
    view.AddComponent<Engine::RectTransform>();
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    Engine::SceneObject& contentObject = view.CreateChild("content");
    auto& content = contentObject.AddComponent<Engine::RectTransform>();
    Engine::SceneObject& targetObject = contentObject.CreateChild("target");
    auto& target = targetObject.AddComponent<Engine::RectTransform>();
    // The target is a child of the content, so moving the content moves the target as well.
    scroll.SetContent(&content);
    target.SetAnchoredPosition({300.0f, 120.0f});

    scroll.SetVertical(false);
    // Only x may change: -(300 + 10) = -310. With vertical scrolling off, y stays at 0.
    ScrollViewExtensions::SnapTo(scroll, target, 10.0f, 5.0f);
    EXPECT_EQ(content.GetAnchoredPosition(), (Engine::Vector2{-310.0f, 0.0f}));
    // The target moved with the content, so snapping again keeps x and now moves y as well.
    scroll.SetVertical(true);
    // The y axis gives -(120 + 5) = -125, while x stays at -310 and does not add up to -620.
    ScrollViewExtensions::SnapTo(scroll, target, 10.0f, 5.0f);
    EXPECT_EQ(content.GetAnchoredPosition(), (Engine::Vector2{-310.0f, -125.0f}));
}

}  // namespace
}  // namespace Quorvane::Core::Extensions::Testing
