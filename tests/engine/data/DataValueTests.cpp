/*
 * Checks the values beneath the JSON code: instants parsed from ISO text, numbers in plain JSON,
 * the insertion-ordered map and the registry that ties C++ types to text names. Many tests walk a
 * table of inputs and compare each result with the expected value or refusal. Tests that need a
 * registry build their own, so a registration in one cannot affect another. A refused number comes
 * back as a null pointer, and the log captured in the same scope shows the reason; mistakes in
 * registration throw instead.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/data/DateTime.h"
#include "engine/data/JsonSerializer.h"
#include "engine/data/OrderedMap.h"
#include "engine/data/TypeRegistry.h"
#include "tests/engine/data/DataTestTypes.h"

namespace Engine::Data::Testing
{
namespace
{

TEST(DateTimeTest, ReadsIsoTextsAsUtcInstants)
{
    // The seven-digit fraction is added as ticks: 0.1234567 s is 1234567 ticks of 100 ns.
    const DateTime expected =
        DateTime::FromUnixTicks(DateTime::FromUtc(2024, 3, 5, 7, 8, 9).UnixTicks() + 1234567);
    struct Case
    {
        const char* Text;
        DateTime Value;
    };
    // Offsets are subtracted to reach UTC: 09:08:09+02:00 and 02:08:09-0500 are both 07:08:09.
    // Text without an offset counts as UTC, a date alone means midnight, and digits past the
    // seventh are dropped.
    const std::vector<Case> cases = {
        {"2024-03-05T07:08:09.1234567Z", expected},
        {"2024-03-05T09:08:09.1234567+02:00", expected},
        {"2024-03-05T02:08:09.1234567-0500", expected},
        {"2024-03-05 07:08:09.123456789Z", expected},
        {"2024-03-05T07:08:09.1234567", expected},
        {"2024-03-05T07:08:09.5Z", DateTime::FromUtc(2024, 3, 5, 7, 8, 9, 500)},
        {"2024-03-05T07:08Z", DateTime::FromUtc(2024, 3, 5, 7, 8)},
        {"2024-02-29", DateTime::FromUtc(2024, 2, 29)},
        {"1969-12-31T23:59:59.9999999Z", DateTime::FromUnixTicks(-1)},
        {"0001-01-01T00:00:00Z", DateTime::FromUtc(1, 1, 1)},
        {"9999-12-31T23:59:59.9999999Z",
         DateTime::FromUnixTicks(DateTime::FromUtc(9999, 12, 31, 23, 59, 59).UnixTicks() + 9999999)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Text);
        const std::optional<DateTime> parsed = DateTime::ParseIso8601(c.Text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->UnixTicks(), c.Value.UnixTicks());
        // Writing the instant and parsing it again must lose nothing, so the written text has to
        // carry the full tick precision.
        EXPECT_EQ(DateTime::ParseIso8601(parsed->ToIso8601()), parsed);
    }
    EXPECT_EQ(expected.ToIso8601(), "2024-03-05T07:08:09.1234567Z");
    // Instants before the epoch round down. Plain integer division would turn tick -1 into 0, but
    // it lies in millisecond -1 and second -1.
    EXPECT_EQ(DateTime::FromUnixTicks(-1).UnixMilliseconds(), -1);
    EXPECT_EQ(DateTime::FromUnixTicks(-1).UnixSeconds(), -1);
}

TEST(DateTimeTest, RejectsMalformedTextsAndDatesOutsideTheCalendar)
{
    // The offset row is well formed, but 00:00 at +01:00 on the first day of year 1 is an hour
    // before the calendar starts.
    for (const char* text :
         {"", "2024-3-5", "2024-02-30", "2023-02-29", "2024-13-01", "2024-03-05T24:00", "2024-03-05T07:60",
          "2024-03-05T07:08:09.Z", "2024-03-05T07:08Zjunk", "2024-03-05T07", "2024-03-05T07:08+25:00",
          "0001-01-01T00:00:00+01:00", "x2024-03-05"})
    {
        EXPECT_EQ(DateTime::ParseIso8601(text), std::nullopt) << text;
    }
    // Building a date from numbers throws on a bad value, where parsing text returns an empty
    // optional.
    EXPECT_THROW(DateTime::FromUtc(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::FromUtc(10000, 1, 1), ArgumentOutOfRangeException);
    // At 10,000 ticks per millisecond this count would overflow 64 bits, so it has to be refused
    // rather than wrapped into a valid-looking date.
    EXPECT_THROW(DateTime::FromUnixMilliseconds(std::numeric_limits<std::int64_t>::max()),
                 ArgumentOutOfRangeException);
}

TEST(JsonNumberTest, FloatsAndLongIntegersReadBackExactly)
{
    TypeRegistry registry{"Quorvane"};
    const JsonSerializer json(registry);
    const std::vector<float> floats = {
        0.1f,
        1.0f / 3.0f,
        -0.0f,
        16777216.0f,
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::denorm_min(),
        // Its shortest text read through a double rounds to a neighbouring float.
        std::bit_cast<float>(std::uint32_t{0x15ae43fd}),
    };
    for (float value : floats)
    {
        const std::string text = json.WritePlain(value);
        const auto read = json.ReadPlain<float>(text);
        ASSERT_NE(read, nullptr) << text;
        // Bits are compared because -0.0f == 0.0f holds, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*read), std::bit_cast<std::uint32_t>(value)) << text;
    }
    // The text is the shortest that reads back as the same float, not the digits of the nearest
    // double (0.10000000149...).
    EXPECT_EQ(json.WritePlain(0.1f), "0.1");
    EXPECT_EQ(json.WritePlain(5.0f), "5.0");

    // The maximum, 2^63 - 1, has no exact double; a detour through one would give 2^63.
    for (std::int64_t value :
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()})
    {
        EXPECT_EQ(*json.ReadPlain<std::int64_t>(json.WritePlain(value)), value);
    }
    EXPECT_EQ(*json.ReadPlain<int>("5.0"), 5);
    ScopedLogCapture capture;
    EXPECT_EQ(json.ReadPlain<int>("2147483648"), nullptr);
    EXPECT_EQ(json.ReadPlain<int>("1.5"), nullptr);
    // 1e39 fits a double but exceeds the largest float, about 3.4e38.
    EXPECT_EQ(json.ReadPlain<float>("1e39"), nullptr);
    // The count includes 1.5: a fraction that an int cannot hold is reported in the same words as
    // a value that is too large.
    EXPECT_EQ(capture->Count(ELogLevel::Error, "out of range"), 3);
}

// Each integer type reads its own limits and refuses one past them, also where the text is past
// what a 64-bit integer holds and the parser keeps it as a rounded double.
template <class I>
void ExpectLimitsOf(const JsonSerializer& json, const char* belowMin, const char* aboveMax)
{
    using Limits = std::numeric_limits<I>;
    SCOPED_TRACE(Detail::IntegerName<I>());
    // std::to_string promotes the 8-bit types to int, so the text is "-128" and not a character.
    EXPECT_EQ(*json.ReadPlain<I>(std::to_string(Limits::min())), Limits::min());
    EXPECT_EQ(*json.ReadPlain<I>(std::to_string(Limits::max())), Limits::max());
    ScopedLogCapture capture;
    for (const char* outside : {belowMin, aboveMax})
    {
        EXPECT_EQ(json.ReadPlain<I>(outside), nullptr) << outside;
    }
    EXPECT_EQ(capture->Count(ELogLevel::Error, "is out of range for " + Detail::IntegerName<I>()), 2);
}

TEST(JsonNumberTest, IntegersOutsideTheirTypeAreRefusedAtEveryLimit)
{
    TypeRegistry registry{"Quorvane"};
    const JsonSerializer json(registry);
    // Each pair holds the first values past the range: int8_t spans -128 to 127, so -129 and 128
    // must fail.
    ExpectLimitsOf<std::int8_t>(json, "-129", "128");
    ExpectLimitsOf<std::uint8_t>(json, "-1", "256");
    ExpectLimitsOf<std::int16_t>(json, "-32769", "32768");
    ExpectLimitsOf<std::uint16_t>(json, "-1", "65536");
    ExpectLimitsOf<std::int32_t>(json, "-2147483649", "2147483648");
    ExpectLimitsOf<std::uint32_t>(json, "-1", "4294967296");
    // The upper text, 2^63, still fits an unsigned 64-bit integer, so it is the check against
    // int64 that must refuse it. The lower text fits no 64-bit type.
    ExpectLimitsOf<std::int64_t>(json, "-9223372036854775809", "9223372036854775808");
    ExpectLimitsOf<std::uint64_t>(json, "-1", "18446744073709551616");
    // Written with a fraction, a whole number is read only where a double holds it exactly.
    EXPECT_EQ(*json.ReadPlain<std::int64_t>("9007199254740991.0"), 9007199254740991);
    ScopedLogCapture capture;
    // This is the int64 minimum, accepted when written without a fraction. At this size
    // neighbouring integers share one double, so the fractional form cannot be told from
    // -9223372036854775809.0 and is refused.
    EXPECT_EQ(json.ReadPlain<std::int64_t>("-9223372036854775808.0"), nullptr);
}

TEST(OrderedMapTest, KeepsInsertionOrderThroughReplaceAndErase)
{
    OrderedMap<std::string, int> map;
    map.Set("c", 1);
    map.Set("a", 2);
    // Indexing with a missing key adds an entry at the end.
    map["b"] = 3;
    map.Set("c", 4);
    // Setting "c" again changes its value and keeps its first place. The extra parentheses stop
    // the macro from splitting the braces at their commas.
    EXPECT_EQ(map, (OrderedMap<std::string, int>{{"c", 4}, {"a", 2}, {"b", 3}}));
    EXPECT_TRUE(map.Erase("a"));
    EXPECT_FALSE(map.Erase("a"));
    // An erased key that is set again goes to the end, so "a" now follows "b".
    map.Set("a", 5);
    EXPECT_EQ(map, (OrderedMap<std::string, int>{{"c", 4}, {"b", 3}, {"a", 5}}));
    EXPECT_THROW(map.Add("b", 0), DuplicateKeyException);
    EXPECT_THROW(map.At("z"), KeyNotFoundException);
    EXPECT_EQ(map.Find("z"), nullptr);
}

TEST(TypeRegistryTest, ResolvesOnlyWellFormedNamesOfRegisteredTypes)
{
    TypeRegistry registry{"Quorvane"};
    RegisterTestTypes(registry);
    struct Case
    {
        std::string Text;
        // The name without blanks and without the module, or empty where the text must be refused.
        std::optional<std::string> Canonical;
    };
    const std::vector<Case> cases = {
        {"Tests.Profile, Quorvane", "Tests.Profile"},
        {" Map< Tests.EFruit , int32 >[] ,Quorvane ", "Map<Tests.EFruit,int32>[]"},
        {"Set<string>, Quorvane", "Set<string>"},
        {"int32[][], Quorvane", "int32[][]"},
        {"Tests.EFruit?[], Quorvane", "Tests.EFruit?[]"},
        {"Tests.Profile", std::nullopt},
        {"Tests.Profile, Elsewhere", std::nullopt},
        {"Tests.Unknown, Quorvane", std::nullopt},
        {"List<int32>, Quorvane", std::nullopt},
        {"Map<int32>, Quorvane", std::nullopt},
        {"Map<int32,string, Quorvane", std::nullopt},
        {"int32[, Quorvane", std::nullopt},
        {std::string(10000, '<') + ", Quorvane", std::nullopt},
        {[]
         {
             // Builds 5,000 nested sets with balanced brackets, so the name is not refused for a
             // missing one. Following such nesting by unbounded recursion could exhaust the stack.
             std::string deep;
             for (int i = 0; i < 5000; ++i)
             {
                 deep += "Set<";
             }
             return deep + "int32" + std::string(5000, '>') + ", Quorvane";
         }(),
         std::nullopt},
    };
    for (const Case& c : cases)
    {
        // The trace is cut because the longest text runs to about 25,000 characters.
        SCOPED_TRACE(c.Text.substr(0, 60));
        EXPECT_EQ(registry.ResolveTypeName(c.Text), c.Canonical);
    }
}

TEST(TypeRegistryTest, RegistrationMistakesThrow)
{
    TypeRegistry registry{"Quorvane"};
    RegisterTestTypes(registry);
    // Both the type and the name must be new: here the type is taken, below the name, and then the
    // name of a built-in type.
    EXPECT_THROW(registry.Register<Profile>("Tests.Other"), DuplicateKeyException);
    EXPECT_THROW(registry.Register<DateTime>("Tests.Profile"), DuplicateKeyException);
    EXPECT_THROW(registry.Register<DateTime>("int32"), DuplicateKeyException);
    for (const char* name :
         {"", "Tests.", ".Tests", "Tests..X", "Tests.X[]", "Map<A,B>", "Tests.X, Quorvane"})
    {
        EXPECT_THROW(registry.Register<DateTime>(name), ArgumentException) << name;
    }
    struct Orphan : Labelled
    {
        int Size = 0;
    };
    EXPECT_THROW(
        registry.Register<Orphan>("Tests.Orphan").Field("Size", &Orphan::Size).Field("Size", &Orphan::Size),
        DuplicateKeyException);

    TypeRegistry empty{"Quorvane"};
    // A base has to be registered before a type that names it, and this registry has no Reward.
    EXPECT_THROW(empty.Register<CoinReward>("Tests.CoinReward").Base<Reward>(), InvalidOperationException);
    // Here no Field call comes before ReplaceOnRead, so there is no member for it to apply to.
    EXPECT_THROW(empty.Register<Stats>("Tests.Stats").ReplaceOnRead(), InvalidOperationException);
    enum class ETwice
    {
        A,
        B
    };
    // Two values sharing one name would leave parsing "A" ambiguous.
    EXPECT_THROW(empty.RegisterEnum<ETwice>("Tests.ETwice", {{ETwice::A, "A"}, {ETwice::B, "A"}}),
                 DuplicateKeyException);
}

TEST(TypeRegistryTest, EnumTablesAndAssignability)
{
    TypeRegistry registry{"Quorvane"};
    RegisterTestTypes(registry);
    EXPECT_EQ(registry.NameOf(EFruit::Plum), "Plum");
    EXPECT_EQ(registry.NameOf(static_cast<EFruit>(9)), std::nullopt);
    EXPECT_EQ(registry.ParseEnum<EFruit>("Pear"), EFruit::Pear);
    EXPECT_EQ(registry.ParseEnum<EFruit>("pLUM"), EFruit::Plum);
    EXPECT_EQ(registry.ParseEnum<EFruit>("Banana"), std::nullopt);

    const TypeInfo& reward = *registry.Find<Reward>();
    const TypeInfo& big = *registry.Find<BigCoinReward>();
    EXPECT_TRUE(big.IsAssignableTo(reward));
    // Assignability follows the whole chain of bases, so BigCoinReward fits both CoinReward and
    // Reward.
    EXPECT_TRUE(big.IsAssignableTo(*registry.Find<CoinReward>()));
    EXPECT_FALSE(reward.IsAssignableTo(big));
    EXPECT_FALSE(registry.Find<BasketReward>()->IsAssignableTo(*registry.Find<CoinReward>()));
    EXPECT_FALSE(reward.CanCreate());
    EXPECT_EQ(big.QualifiedName(), "Tests.BigCoinReward, Quorvane");
    // Compares addresses: lookup by name and lookup by type must lead to the same TypeInfo object.
    EXPECT_EQ(registry.FindByName("Tests.BigCoinReward"), &big);
}

}  // namespace
}  // namespace Engine::Data::Testing
