/*
 * Exercises the strict settings reader and the plain form of the serializer. ReadSettings hands
 * back either a value or one error text with the path of the fault, and a single bad member is
 * enough to lose the whole value. Readable texts are paired with a function that inspects the
 * parsed records, unreadable ones with the exact error expected. The plain form is written without
 * type names, so its reader relies on the C++ type that the caller asks for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonSerializer.h"
#include "tests/engine/data/DataTestTypes.h"

namespace Engine::Data::Testing
{
namespace
{

class SettingsJsonTest : public ::testing::Test
{
protected:
    // The serializer already exists when this body runs, so it has to see types that are
    // registered after it was built.
    SettingsJsonTest() { RegisterTestTypes(_registry); }

    // Must stay above _json: members are initialised in the order they are declared, and _json is
    // built from the registry.
    TypeRegistry _registry{"Quorvane"};
    JsonSerializer _json{_registry};
};

using Rules = std::vector<Rule>;

struct ReadableCase
{
    const char* Text;
    // Runs on the parsed records. A failed ASSERT inside it leaves only this function, so the loop
    // goes on to the next text.
    std::function<void(const Rules&)> Check;
};

TEST_F(SettingsJsonTest, ReadsRecordArraysInEitherShape)
{
    const std::vector<ReadableCase> cases = {
        {R"([{"Id": "a", "Fruit": 1, "Unknown": {"x": 1}}, {"Id": "b"}])",
         [](const Rules& r)
         {
             ASSERT_EQ(r.size(), 2u);
             EXPECT_EQ(r[0].Id, "a");
             EXPECT_EQ(r[0].Fruit, EFruit::Pear);
             // The second record names neither Fruit nor Limit, so both show the defaults of Rule:
             // Apple and 7.
             EXPECT_EQ(r[1].Fruit, EFruit::Apple);
             EXPECT_EQ(r[1].Limit, 7);
         }},
        {R"({"$type": "Tests.Rule[], Quorvane", "$values": [{"Id": "a"}]})",
         [](const Rules& r)
         {
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].Id, "a");
         }},
        {R"({"$values": [{"$type": "Tests.Rule, Quorvane", "Id": "a"}, {"Id": "b"}]})",
         [](const Rules& r) { EXPECT_EQ(r.size(), 2u); }},
        {R"([{"Fruit": "Plum"}, {"Fruit": "pear"}, {"Fruit": 9}, {"Bonus": "Plum"}, {"Bonus": null}])",
         [](const Rules& r)
         {
             ASSERT_EQ(r.size(), 5u);
             EXPECT_EQ(r[0].Fruit, EFruit::Plum);
             EXPECT_EQ(r[1].Fruit, EFruit::Pear);
             // An enum given as a number is taken as it is, even where no name belongs to it,
             // while an unknown name is an error.
             EXPECT_EQ(static_cast<int>(r[2].Fruit), 9);
             EXPECT_EQ(r[3].Bonus, EFruit::Plum);
             EXPECT_EQ(r[4].Bonus, std::nullopt);
         }},
        {R"([{"Conditions": [{"$type": "Tests.LevelCondition, Quorvane", "MinLevel": 3}]}])",
         [](const Rules& r)
         {
             ASSERT_EQ(r.at(0).Conditions.size(), 1u);
             // MinLevel is inclusive: with 3, level 2 fails and level 3 passes. The call goes
             // through the base pointer, so it also shows that "$type" chose the class.
             EXPECT_FALSE(r[0].Conditions[0]->Pass(2));
             EXPECT_TRUE(r[0].Conditions[0]->Pass(3));
         }},
        {R"([{"Id": null, "Conditions": null, "Grid": null}])",
         [](const Rules& r)
         {
             // Null is accepted for a text or a list and leaves it empty.
             EXPECT_EQ(r.at(0).Id, "");
             EXPECT_TRUE(r[0].Conditions.empty());
             EXPECT_TRUE(r[0].Grid.empty());
         }},
        {R"([{"Weight": 0.3, "Grid": [[1, 2], [3]], "Until": "2024-05-01T00:00:00Z"}])",
         [](const Rules& r)
         {
             EXPECT_EQ(r.at(0).Weight, 0.3f);
             EXPECT_EQ(r[0].Grid, (std::vector<std::vector<int>>{{1, 2}, {3}}));
             EXPECT_EQ(r[0].Until, DateTime::FromUtc(2024, 5, 1));
         }},
    };
    for (const ReadableCase& c : cases)
    {
        SCOPED_TRACE(c.Text);
        ScopedLogCapture capture;
        const SettingsReadResult<Rules> result = _json.ReadSettings<Rules>(c.Text);
        ASSERT_TRUE(result.Ok()) << result.Error;
        EXPECT_TRUE(result.Error.empty());
        c.Check(*result.Value);
        // No entry of any level is allowed, so unknown members such as "Unknown" in the first text
        // are skipped silently.
        EXPECT_TRUE(capture->Entries().empty());
    }
}

TEST_F(SettingsJsonTest, AnyErrorMakesTheWholeTextUnreadable)
{
    struct Case
    {
        const char* Text;
        const char* Error;
    };
    // Paths count from zero: "[1].Conditions[0]" is the first condition of the second record. A
    // fault at the root has an empty path, hence "at :". In the first row the record before the
    // fault is good, yet no value is returned.
    const std::vector<Case> cases = {
        {R"([{"Id": "a"}, {"Conditions": [{"MinLevel": 3}]}])",
         "JSON Error at [1].Conditions[0]: Type 'Tests.Condition' cannot be created: \"$type\" must name a "
         "type "
         "that derives from it"},
        {R"([{"Id": "a", "Conditions": [{"$type": "Tests.Unknown, Quorvane"}]}])",
         "JSON Error at [0].Conditions[0]: Type 'Tests.Unknown, Quorvane' is not registered"},
        {R"([{"$type": "Tests.Rule2, Quorvane", "Id": "a"}])",
         "JSON Error at [0]: Type 'Tests.Rule2, Quorvane' is not registered"},
        {R"({"$type": "Tests.Rules, Quorvane", "$values": []})",
         "JSON Error at : Type 'Tests.Rules, Quorvane' is not registered"},
        {R"([{"Conditions": [{"$type": "Tests.Rule, Quorvane"}]}])",
         "JSON Error at [0].Conditions[0]: Type 'Tests.Rule' is not assignable to 'Tests.Condition'"},
        {R"([{"Fruit": "Banana"}])",
         "JSON Error at [0].Fruit: Requested value 'Banana' was not found in Tests.EFruit"},
        {R"([{"Id": "a"}, {"Limit": "many"}])",
         "JSON Error at [1].Limit: Could not convert string \"many\" to int32"},
        {R"({"Id": "a"})", "JSON Error at : A collection object needs a \"$values\" array"},
        {R"("rules")", "JSON Error at : Could not convert string \"rules\" to Tests.Rule[]"},
        {"null", "JSON Error at : The text holds no value"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Text);
        const SettingsReadResult<Rules> result = _json.ReadSettings<Rules>(c.Text);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.Error, c.Error);
    }

    const SettingsReadResult<Rules> notJson = _json.ReadSettings<Rules>("[{\"Id\": }]");
    EXPECT_FALSE(notJson.Ok());
    // rfind with position 0 tests for a prefix, so the parser's further wording is left open.
    // Column 9 is the closing brace that stands where a value is due.
    EXPECT_EQ(notJson.Error.rfind("JSON Error at : parse error at line 1, column 9", 0), 0u) << notJson.Error;
}

TEST_F(SettingsJsonTest, ReadsASingleRecordFile)
{
    const auto result = _json.ReadSettings<Rule>(R"({"Id": "solo", "Limit": 3})");
    ASSERT_TRUE(result.Ok()) << result.Error;
    EXPECT_EQ(result.Value->Id, "solo");
    EXPECT_EQ(result.Value->Limit, 3);
}

TEST(PlainJsonTest, WritesCompactTextWithoutTypeNamesAndReadsItBack)
{
    TypeRegistry registry{"Quorvane"};
    RegisterTestTypes(registry);
    const JsonSerializer json(registry);

    EXPECT_EQ(json.WritePlain(DataVersion{5, "2.0"}), R"({"Version":5,"MinVersion":"2.0"})");
    // An empty optional is written as null rather than left out.
    EXPECT_EQ(json.WritePlain(DataVersion{}), R"({"Version":0,"MinVersion":null})");
    EXPECT_EQ(json.WritePlain(std::string("abc")), R"("abc")");
    EXPECT_EQ(json.WritePlain(std::optional<std::string>{}), "null");
    EXPECT_EQ(json.WritePlain(std::vector<std::string>{"a", "b"}), R"(["a","b"])");
    OrderedMap<EFruit, int> basket{{EFruit::Plum, 6}, {EFruit::Apple, 0}};
    // Enum keys are written by name and keep insertion order, so Plum comes before Apple.
    EXPECT_EQ(json.WritePlain(basket), R"({"Plum":6,"Apple":0})");

    const auto version = json.ReadPlain<DataVersion>(R"({"Version": 5})");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->Version, 5);
    // A member missing from the text leaves the optional empty, the same result as null.
    EXPECT_EQ(version->MinVersion, std::nullopt);
    EXPECT_EQ(*json.ReadPlain<std::string>(R"("abc")"), "abc");
    EXPECT_EQ((*json.ReadPlain<OrderedMap<EFruit, int>>(R"({"Plum":6,"Apple":0})")), basket);

    Profile profile;
    profile.Record.Speed = 1.0f;
    // Sends a nested object through text without type names, so the type of Record must come from
    // the member as Profile declares it.
    const auto read = json.ReadPlain<Profile>(json.WritePlain(profile));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Record.Speed, 1.0f);
}

}  // namespace
}  // namespace Engine::Data::Testing
