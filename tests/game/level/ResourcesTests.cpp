/*
 * Tests the bag of resource counts by itself, without a stock or container around it. A table of
 * small cases covers its queries and sums, and further tests cover ordering, the limits of a count
 * and the JSON text. Two distinctions run through them: a type present at 0 differs from an absent
 * one, and insertion order differs from the order of the type values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/data/JsonSerializer.h"
#include "engine/data/TypeRegistry.h"
#include "game/common/TypeModule.h"
#include "game/level/LevelTypes.h"
#include "game/level/Resources.h"

namespace Quorvane::Testing
{
namespace
{

using Services::EResourceType;
using Services::Resource;
using Services::Resources;

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// Holds two types at 0, which lets the cases tell a present type from an absent one. Each call
// builds a new bag, so no case can change another's.
Resources DefaultStock()
{
    return {{EResourceType::Food, 0}, {EResourceType::Materials, 0}};
}

// Each case builds its own bag and returns whether its sentence holds. The loop reports a failure
// by name and carries on with the rest.
TEST(ResourcesTest, AnswersItsQueries)
{
    struct Case
    {
        const char* Name;
        std::function<bool()> Holds;
    };
    const std::vector<Case> cases{
        {"an absent type is never enough, even for 0",
         [] {
             // The count of an absent type reads as 0, but that doesn't cover a requirement of 0:
             // the type has to be in the bag.
             return !DefaultStock().HasEnough(Resources{{EResourceType::Water, 0}});
         }},
        {"a present type at 0 covers 0",
         [] {
             return DefaultStock().HasEnough(Resources{{EResourceType::Food, 0}});
         }},
        {"a single amount of an absent type at or below 0 is not enough",
         [] {
             return !DefaultStock().HasEnough(Resource{-1, EResourceType::Water});
         }},
        {"no amounts are always enough", [] { return DefaultStock().HasEnough(std::vector<Resource>{}); }},
        {"every amount of a sequence must be enough",
         []
         {
             const std::vector<Resource> required{{0, EResourceType::Food}, {1, EResourceType::Materials}};
             // Food's 0 is covered, but Materials needs 1 and has 0, so the sequence as a whole
             // fails.
             return !DefaultStock().HasEnough(required);
         }},
        {"no count above 0 is empty",
         [] {
             // Emptiness looks at the counts, not at the number of entries: this bag has two.
             return Resources{{EResourceType::Food, -2}, {EResourceType::Materials, 0}}.IsEmpty();
         }},
        {"a count above 0 is not empty",
         [] {
             return !Resources{{EResourceType::Food, 1}}.IsEmpty();
         }},
        {"two entries of one type add up",
         []
         {
             const std::vector<Resource> entries{{2, EResourceType::Pie}, {3, EResourceType::Pie}};
             return Resources(entries).GetCount(EResourceType::Pie) == 5;
         }},
        {"an absent type counts 0", [] { return DefaultStock().GetCount(EResourceType::Potion) == 0; }},
        {"a negative push lowers the count",
         []
         {
             Resources stock{{EResourceType::Food, 2}};
             stock.Push(Resource{-3, EResourceType::Food});
             return stock.GetCount(EResourceType::Food) == -1;
         }},
        {"a pull inserts an absent type below 0",
         []
         {
             Resources stock;
             stock.Pull(Resources{{EResourceType::Dust, 2}});
             // The missing type is treated as 0 and then entered at 0 - 2, so a pull can leave a
             // debt.
             return stock.GetCount(EResourceType::Dust) == -2;
         }},
        {"pushing a bag into itself doubles it",
         []
         {
             Resources stock{{EResourceType::Food, 2}};
             // The argument is the very bag being changed. Its count must be read as 2 before it
             // is written, giving 2 + 2.
             stock.Push(stock);
             return stock.GetCount(EResourceType::Food) == 4;
         }},
        {"the text joins the entries in order",
         []
         {
             return Resources{{EResourceType::Food, 3}, {EResourceType::Materials, 0}}.ToString() ==
                    "Food=3,Materials=0";
         }},
        {"an empty bag has an empty text", [] { return Resources{}.ToString().empty(); }},
        {"a clone is independent",
         []
         {
             Resources stock{{EResourceType::Food, 1}};
             Resources copy = stock.Clone();
             copy.Push(Resource{1, EResourceType::Food});
             return stock.GetCount(EResourceType::Food) == 1;
         }},
        {"a negative copy negates every count",
         []
         {
             return Resources{{EResourceType::Food, 3}, {EResourceType::Pie, -1}}.NegativeCopy().ToString() ==
                    "Food=-3,Pie=1";
         }},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(c.Holds()) << c.Name;
    }
}

// Pushing a new type puts it at the end of the enumeration, while the list of used types is sorted
// by value and so moves Potion from first to last. Potion is listed although its count is 0.
TEST(ResourcesTest, EnumeratesInInsertionOrderAndListsTypesInValueOrder)
{
    Resources stock{{EResourceType::Potion, 0}, {EResourceType::Food, 1}};
    stock.Push(Resource{4, EResourceType::Water});
    std::vector<EResourceType> inserted;
    for (const auto& entry : stock.Enumerate())
    {
        inserted.push_back(entry.first);
    }
    EXPECT_EQ(inserted,
              (std::vector<EResourceType>{EResourceType::Potion, EResourceType::Food, EResourceType::Water}));
    EXPECT_EQ(stock.GetUsedTypes(),
              (std::vector<EResourceType>{EResourceType::Food, EResourceType::Water, EResourceType::Potion}));
    EXPECT_EQ(DefaultStock().GetUsedTypes(),
              (std::vector<EResourceType>{EResourceType::Food, EResourceType::Materials}));
}

// A sum past either end stays at that end instead of wrapping round, which would turn a huge stock
// into a huge debt.
TEST(ResourcesTest, SumsStopAtTheLimitsOfACount)
{
    Resources stock{{EResourceType::Food, Max}, {EResourceType::Water, Min}};
    stock.Push(Resource{1, EResourceType::Food});
    stock.Pull(Resource{1, EResourceType::Water});
    EXPECT_EQ(stock.GetCount(EResourceType::Food), Max);
    EXPECT_EQ(stock.GetCount(EResourceType::Water), Min);
    // Pulling the lowest count is adding one past the highest.
    stock.Pull(Resources{{EResourceType::Pie, Min}});
    EXPECT_EQ(stock.GetCount(EResourceType::Pie), Max);
    EXPECT_EQ(stock.NegativeCopy().GetCount(EResourceType::Water), Max);
}

class ResourcesTextTest : public ::testing::Test
{
protected:
    // The level types have to be registered before the serializer is used on them. The registry is
    // declared first because both other members are built on it.
    ResourcesTextTest() { Services::RegisterLevelTypes(_types); }

    Engine::Data::TypeRegistry _registry{Common::TypeModuleName};
    Engine::Content::ComponentTypes _types{_registry};
    Engine::Data::JsonSerializer _json{_registry};
};

// Zero and negative counts are written as well, and reading the text back keeps the order of the
// entries.
TEST_F(ResourcesTextTest, WritesCompactInInsertionOrderAndReadsItBack)
{
    const Resources stock{
        {EResourceType::Water, 2}, {EResourceType::Food, -1}, {EResourceType::Materials, 0}};
    const std::string text = _json.WritePlain(stock);
    EXPECT_EQ(text, R"({"_resources":{"Water":2,"Food":-1,"Materials":0}})");
    EXPECT_EQ(_json.ReadPlain<Resources>(text)->ToString(), "Water=2,Food=-1,Materials=0");
}

TEST_F(ResourcesTextTest, SkipsACountOutsideTheRangeOfACountWithItsPath)
{
    Engine::ScopedLogCapture log;
    // Food is one above the highest count and Pie one below the lowest. Both entries are left out
    // rather than clamped, while Dust at exactly the lowest count is kept. A bad entry doesn't
    // stop the read: the others still arrive, and the log names each skipped one by its path.
    const auto stock = _json.ReadPlain<Resources>(
        R"({"_resources":{"Food":2147483648,"Water":4,"Pie":-2147483649,"Dust":-2147483648}})");
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->ToString(), "Water=4,Dust=-2147483648");
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "_resources.Food"));
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "_resources.Pie"));
}

}  // namespace
}  // namespace Quorvane::Testing
