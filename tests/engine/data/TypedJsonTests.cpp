/*
 * Exercises the typed JSON form, in which objects and collections carry a "$type" with the type's
 * name and the registry's module. Values are written, read back and often written again, so that
 * text and value are checked against each other. Reading is lenient: a bad member is logged with
 * its path and skipped while the rest is kept, and only a fault at the root gives a null document.
 * Each test opens a log capture where it expects errors or must show that there are none. The
 * later tests cover filled collections, setters, shared or looping pointers and deep nesting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonSerializer.h"
#include "tests/engine/data/DataTestTypes.h"

namespace Engine::Data::Testing
{
namespace
{

class TypedJsonTest : public ::testing::Test
{
protected:
    // The names in "$type" resolve through this registry, so the types must be registered before a
    // test reads or writes.
    TypedJsonTest() { RegisterTestTypes(_registry); }

    // Declared before _json, whose initialiser uses it.
    TypeRegistry _registry{"Quorvane"};
    JsonSerializer _json{_registry};
};

// Arrays become an object with "$type" and "$values", maps keep "$type" beside their own keys, and
// a null pointer is a bare null. The text is compared character by character, so member order and
// the two-space indent count as part of the format.
constexpr const char* GoldenProfile = R"({
  "$type": "Tests.Profile, Quorvane",
  "Name": "ann",
  "Scores": {
    "$type": "int32[], Quorvane",
    "$values": [
      3,
      5
    ]
  },
  "Basket": {
    "$type": "Map<Tests.EFruit,int32>, Quorvane",
    "Pear": 2,
    "Plum": 7
  },
  "Pending": {
    "$type": "Tests.CoinReward, Quorvane",
    "Amount": 10,
    "Doubled": true
  },
  "Claimed": null,
  "LastSeen": "2024-03-05T07:08:09.1234567Z",
  "Record": {
    "$type": "Tests.Stats, Quorvane",
    "BestTicks": 9007199254740993,
    "Speed": 0.1
  },
  "Nick": null,
  "ScoreCount": 2
})";

TEST_F(TypedJsonTest, WritesTheGoldenDocumentAndReadsItBackUnchanged)
{
    Profile profile;
    profile.Name = "ann";
    profile.Scores = {3, 5};
    profile.Basket.Set(EFruit::Pear, 2);
    profile.Basket.Set(EFruit::Plum, 7);
    auto coins = std::make_shared<CoinReward>();
    coins->Amount = 10;
    coins->Doubled = true;
    // Pending points to a Reward, so only "$type" in the text tells the reader to build a
    // CoinReward.
    profile.Pending = coins;
    profile.LastSeen = DateTime::FromUnixTicks(DateTime::FromUtc(2024, 3, 5, 7, 8, 9).UnixTicks() + 1234567);
    profile.Record.BestTicks = 9007199254740993;  // 2^53 + 1: not representable as a double
    profile.Record.Speed = 0.1f;

    ScopedLogCapture capture;
    EXPECT_EQ(_json.WriteTyped(profile), GoldenProfile);

    const std::shared_ptr<Profile> read = _json.ReadTyped<Profile>(GoldenProfile);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Scores, (std::vector<int>{3, 5}));
    EXPECT_EQ(read->Basket, profile.Basket);
    const auto* pending = dynamic_cast<const CoinReward*>(read->Pending.get());
    ASSERT_NE(pending, nullptr);
    // Amount 10 with Doubled set gives 20, which shows that both members arrived.
    EXPECT_EQ(pending->Value(), 20);
    EXPECT_EQ(read->Claimed, nullptr);
    EXPECT_EQ(read->LastSeen, profile.LastSeen);
    // A reader that went through a double would give 9007199254740992.
    EXPECT_EQ(read->Record.BestTicks, 9007199254740993);
    EXPECT_EQ(read->Record.Speed, 0.1f);
    EXPECT_EQ(read->Nick, std::nullopt);
    // Writing the read object again also covers the members that are not compared one by one
    // above.
    EXPECT_EQ(_json.WriteTyped(*read), GoldenProfile);
    EXPECT_TRUE(capture->Entries().empty());
}

TEST_F(TypedJsonTest, TheCompactFormIsTheTypedFormOnOneLine)
{
    const std::vector<int> scores{3, 5};
    const std::string compact = _json.WriteTypedCompact(scores);
    // A root that is a list gets the same wrapper as a list member, since a bare array has no
    // place for "$type".
    EXPECT_EQ(compact, R"({"$type":"int32[], Quorvane","$values":[3,5]})");
    const auto read = _json.ReadTyped<std::vector<int>>(compact);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, scores);
}

TEST_F(TypedJsonTest, PolymorphicElementsKeepTheirDynamicTypes)
{
    Chest chest;
    auto big = std::make_shared<BigCoinReward>();
    big->Amount = 3;
    big->Doubled = true;
    big->Multiplier = 4;
    auto basket = std::make_shared<BasketReward>();
    basket->Label = "picnic";
    basket->Amount = 6;
    basket->Fruit = EFruit::Plum;
    // The null in the middle must keep its place; if it were dropped, the basket would move to
    // index 1.
    chest.Rewards = {big, nullptr, basket};

    const std::string text = _json.WriteTyped(chest);
    const std::shared_ptr<Chest> read = _json.ReadTyped<Chest>(text);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Rewards.size(), 3u);

    // Borrows the pointer from the chest, so it is valid only as long as read lives.
    const auto* readBig = dynamic_cast<const BigCoinReward*>(read->Rewards[0].get());
    ASSERT_NE(readBig, nullptr);
    EXPECT_EQ(readBig->Amount, 3);
    EXPECT_TRUE(readBig->Doubled);
    EXPECT_EQ(readBig->Multiplier, 4);
    EXPECT_EQ(read->Rewards[1], nullptr);
    // Read through the Reward pointer, which does not point at the start of the object.
    EXPECT_EQ(read->Rewards[2]->Amount, 6);
    const auto* readBasket = dynamic_cast<const BasketReward*>(read->Rewards[2].get());
    ASSERT_NE(readBasket, nullptr);
    EXPECT_EQ(readBasket->Label, "picnic");
    EXPECT_EQ(readBasket->Fruit, EFruit::Plum);
    // Compares the whole text again, so a dynamic type or member lost in reading would show as a
    // difference.
    EXPECT_EQ(_json.WriteTyped(*read), text);

    // Inherited members come first, in the order the bases were declared.
    EXPECT_NE(text.find(R"("$type": "Tests.BasketReward, Quorvane",
        "Label": "picnic",
        "Amount": 6,
        "Fruit": 2)"),
              std::string::npos)
        << text;
}

TEST(TypedJsonModuleTest, TypeNamesCarryTheRegistrysModuleAndOnlyItsNamesResolve)
{
    TypeRegistry registry{"Elsewhere"};
    RegisterTestTypes(registry);
    const JsonSerializer json{registry};
    Profile profile;
    profile.Scores = {1};
    const std::string text = json.WriteTyped(profile);
    EXPECT_NE(text.find(R"("$type": "Tests.Profile, Elsewhere")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("$type": "int32[], Elsewhere")"), std::string::npos) << text;

    // Reward itself cannot be created, so a result that is not null means the name in "$type" was
    // resolved.
    EXPECT_NE(json.ReadTyped<Reward>(R"({"$type": "Tests.CoinReward, Elsewhere", "Amount": 4})"), nullptr);
    ScopedLogCapture capture;
    // The type is registered, but the text names another module, and that alone makes it unknown.
    EXPECT_EQ(json.ReadTyped<Reward>(R"({"$type": "Tests.CoinReward, Quorvane", "Amount": 4})"), nullptr);
}

TEST_F(TypedJsonTest, RootTypeMayNameADerivedType)
{
    const auto reward = _json.ReadTyped<Reward>(R"({"$type": "Tests.CoinReward, Quorvane", "Amount": 4})");
    ASSERT_NE(reward, nullptr);
    // Doubled is missing from the text and stays false, so the value is the plain amount.
    EXPECT_EQ(reward->Value(), 4);
}

struct MemberErrorCase
{
    const char* Member;
    const char* Message;
    // Optional look at what survived beside the fault. The empty default lets a row leave it out.
    std::function<void(const Profile&)> CheckRest = {};
};

TEST_F(TypedJsonTest, BadMembersAreLoggedWithTheirPathAndSkipped)
{
    // The path names the innermost value that failed, and only that value is lost: with a bad
    // Record.BestTicks, Speed is still read as 2.5. The value 1e30 is a valid number, but int64
    // ends near 9.2e18.
    const std::vector<MemberErrorCase> cases = {
        {R"("Scores": [1, "x", 3])", "JSON Error at Scores[1]: Could not convert string \"x\" to int32",
         [](const Profile& p) {
             // The bad element is left out, not replaced by a zero, so later elements move up.
             EXPECT_EQ(p.Scores, (std::vector<int>{1, 3}));
         }},
        {R"("Record": {"BestTicks": "abc", "Speed": 2.5})",
         "JSON Error at Record.BestTicks: Could not convert string \"abc\" to int64",
         [](const Profile& p) { EXPECT_EQ(p.Record.Speed, 2.5f); }},
        {R"("Record": {"BestTicks": null})",
         "JSON Error at Record.BestTicks: Could not convert null to int64"},
        {R"("Record": {"BestTicks": 1e30})",
         "JSON Error at Record.BestTicks: Value 1e+30 is out of range for int64"},
        {R"("Basket": {"Banana": 1, "Pear": 2})",
         "JSON Error at Basket.Banana: Requested value 'Banana' was not found in Tests.EFruit",
         [](const Profile& p) { EXPECT_EQ(*p.Basket.Find(EFruit::Pear), 2); }},
        {R"("Pending": {"$type": "Tests.Nope, Quorvane", "Amount": 1})",
         "JSON Error at Pending: Type 'Tests.Nope, Quorvane' is not registered"},
        {R"("Pending": {"$type": "Tests.CoinReward, Elsewhere", "Amount": 1})",
         "JSON Error at Pending: Type 'Tests.CoinReward, Elsewhere' is not registered"},
        {R"("Pending": {"$type": "Tests.Stats, Quorvane"})",
         "JSON Error at Pending: Type 'Tests.Stats' is not assignable to 'Tests.Reward'"},
        {R"("Pending": {"Amount": 1})",
         "JSON Error at Pending: Type 'Tests.Reward' cannot be created: \"$type\" must name a type that "
         "derives "
         "from it"},
        {R"("Record": {"$type": "Tests.Profile, Quorvane"})",
         "JSON Error at Record: Type 'Tests.Profile' is not assignable to 'Tests.Stats'"},
        {R"("Scores": {"$type": "string[], Quorvane", "$values": [1]})",
         "JSON Error at Scores: Type 'string[]' is not assignable to 'int32[]'"},
        {R"("Scores": 5)", "JSON Error at Scores: Could not convert number 5 to int32[]"},
        {R"("LastSeen": "yesterday")",
         "JSON Error at LastSeen: Could not convert string \"yesterday\" to datetime"},
    };
    for (const MemberErrorCase& c : cases)
    {
        SCOPED_TRACE(c.Member);
        ScopedLogCapture capture;
        // The faulty member stands before Nick and Name, so finding both filled proves that
        // reading went on after the error.
        const std::string text = std::string(R"({"$type": "Tests.Profile, Quorvane", )") + c.Member +
                                 R"(, "Nick": "ok", "Name": "ann"})";
        const std::shared_ptr<Profile> read = _json.ReadTyped<Profile>(text);
        ASSERT_NE(read, nullptr);
        // Exactly one message is expected, so the objects around the fault must not report it
        // again.
        EXPECT_EQ(capture->Messages(ELogLevel::Error), std::vector<std::string>{c.Message});
        EXPECT_EQ(read->Name, "ann");
        EXPECT_EQ(read->Nick, "ok");
        // Calling an empty std::function would throw std::bad_function_call.
        if (c.CheckRest)
        {
            c.CheckRest(*read);
        }
    }
}

TEST_F(TypedJsonTest, TextThatCannotBeReadAtTheRootIsNoDocument)
{
    struct Case
    {
        const char* Text;
        // Empty text, blanks and null count as no document and stay silent. Broken JSON, a wrong
        // shape and an unusable "$type" are errors.
        bool Logged;
    };
    const std::vector<Case> cases = {
        {"", false},
        {" \n\t", false},
        {"null", false},
        {R"({"$type": "Tests.Profile, Quorvane", "Name":)", true},
        {"[1, 2]", true},
        {R"({"$type": "Tests.Nope, Quorvane"})", true},
        {R"({"$type": "Tests.Stats, Quorvane"})", true},
        {R"({"$type": 3})", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Text);
        ScopedLogCapture capture;
        EXPECT_EQ(_json.ReadTyped<Profile>(c.Text), nullptr);
        const std::vector<std::string> errors = capture->Messages(ELogLevel::Error);
        // Stops the test on a wrong count, because errors[0] below needs an entry.
        ASSERT_EQ(errors.size(), c.Logged ? 1u : 0u);
        if (c.Logged)
        {
            EXPECT_EQ(errors[0].rfind("JSON Error at : ", 0), 0u) << errors[0];
        }
    }
}

TEST_F(TypedJsonTest, ReadingAddsToFilledCollectionsUnlessTheMemberReplaces)
{
    ScopedLogCapture capture;
    const auto read = _json.ReadTyped<Defaults>(
        R"({"Kept": [3], "Replaced": [3], "Counts": {"b": 5, "c": 6}, "Fresh": {"c": 6}, "Unknown": [1]})");
    ASSERT_NE(read, nullptr);
    // Defaults starts with 1 and 2 in Kept, and the element from the text is appended to them.
    EXPECT_EQ(read->Kept, (std::vector<int>{1, 2, 3}));
    // This member is replaced on reading, so only the element from the text remains.
    EXPECT_EQ(read->Replaced, (std::vector<int>{3}));
    // Maps merge by key: "a" is kept, "b" takes the value 5 in its old place and "c" is added at
    // the end.
    EXPECT_EQ(read->Counts, (OrderedMap<std::string, int>{{"a", 1}, {"b", 5}, {"c", 6}}));
    EXPECT_EQ(read->Fresh, (OrderedMap<std::string, int>{{"c", 6}}));
    EXPECT_EQ(read->Untouched, 42);
    EXPECT_TRUE(capture->Entries().empty());
}

TEST_F(TypedJsonTest, PropertiesWithSettersReadThroughTheGetterValue)
{
    const auto read = _json.ReadTyped<Badge>(R"({"Tags": ["gold"], "Seen": [3, 1, 3]})");
    ASSERT_NE(read, nullptr);
    // A new Badge already holds "new", so the reader must start from the getter's value for that
    // tag to survive.
    EXPECT_EQ(read->GetTags(), (std::vector<std::string>{"new", "gold"}));
    // The setter is called once with the finished list, not once for each element.
    EXPECT_EQ(read->SetCalls, 1);
    // The repeated 3 collapses in the set, whose sorted order also explains the 1, 3 written
    // below.
    EXPECT_EQ(read->Seen, (std::set<int>{1, 3}));
    EXPECT_EQ(_json.WriteTyped(*read), R"({
  "$type": "Tests.Badge, Quorvane",
  "Tags": {
    "$type": "string[], Quorvane",
    "$values": [
      "new",
      "gold"
    ]
  },
  "Seen": {
    "$type": "Set<int32>, Quorvane",
    "$values": [
      1,
      3
    ]
  }
})");
}

TEST_F(TypedJsonTest, SharedObjectsAreWrittenTwiceAndLoopsAreCutAtTheMember)
{
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    auto shared = std::make_shared<Node>();
    a->Name = "a";
    b->Name = "b";
    shared->Name = "shared";
    a->Next = b;
    // Closes the loop a, b, a through shared pointers. These would keep each other alive for good
    // unless one link is reset.
    b->Next = a;
    // The same node twice in a list is sharing, not a loop, because neither use lies inside the
    // other.
    a->Links = {shared, shared};

    ScopedLogCapture capture;
    const std::string text = _json.WriteTyped(*a);
    b->Next.reset();  // break the cycle so the nodes are released

    // Next.Next is the link from b back to a, which is still being written at that point. This is
    // the only error, so the shared node in Links is not taken for a loop.
    EXPECT_EQ(
        capture->Messages(ELogLevel::Error),
        std::vector<std::string>{"JSON Error at Next.Next: Reference loop detected for type 'Tests.Node'"});
    const auto read = _json.ReadTyped<Node>(text);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->Next, nullptr);
    EXPECT_EQ(read->Next->Name, "b");
    // The cut link reads back as null, so the chain ends at b.
    EXPECT_EQ(read->Next->Next, nullptr);
    ASSERT_EQ(read->Links.size(), 2u);
    EXPECT_EQ(read->Links[1]->Name, "shared");
    // Identity is not kept: the node was written out twice, so two separate objects come back.
    EXPECT_NE(read->Links[0], read->Links[1]);
}

TEST_F(TypedJsonTest, DeeplyNestedTextIsAMemberErrorNotAStackOverflow)
{
    // Deeper than a member path may go, within what the parser accepts (a text nested past
    // JsonParser::MaxDepth is unreadable as a whole).
    std::string text;
    // Each turn opens one more object inside Next. The 300 levels lie between the 128 allowed for
    // a member path and the depth at which the parser refuses the text.
    for (int i = 0; i < 300; ++i)
    {
        text += R"({"Name": "n", "Next": )";
    }
    text += "null";
    text += std::string(300, '}');

    ScopedLogCapture capture;
    const auto read = _json.ReadTyped<Node>(text);
    ASSERT_NE(read, nullptr);
    // Every member of the deepest object read is refused; nothing above it is lost.
    const std::vector<std::string> errors = capture->Messages(ELogLevel::Error);
    // Each object in the text has two members, Name and Next, so refusing both at the limit gives
    // two errors. The objects further down are never visited and add none.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(capture->Count(ELogLevel::Error, "is nested deeper than 128 levels"), 2);
    EXPECT_EQ(read->Name, "n");
}

}  // namespace
}  // namespace Engine::Data::Testing
