/*
 * Turns balance data stored as JSON into typed records and checks the small rules those records
 * carry. The fixture fills a type registry with the game's types and two test types, and its tests
 * pass shipped or inline JSON through a serializer built on that registry. A read reports failure
 * through Ok() and Error, so Ok() has to hold before Value is used. The price and item tests need
 * no registry and compare hand-built records with tables of cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/data/JsonSerializer.h"
#include "game/common/TypeModule.h"
#include "game/data/ContentTextResources.h"
#include "game/data/DataTypes.h"
#include "game/data/RewardConditions.h"
#include "tests/game/GameTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using namespace DataObjects::FromBalancy;

// An event kind and a schedule condition as the events area would register them.
class SceneEventKind final : public Services::EventKind
{
public:
    std::string SceneName;
};
// Has no members: it only gives a "$type" in the test JSON a concrete condition to name.
class AlwaysPassScheduleCondition final : public Services::ScheduleCondition
{
};

class DataRecordsTest : public ::testing::Test
{
protected:
    DataRecordsTest()
    {
        RegisterGameTypes(_registry);
        _registry.Register<SceneEventKind>("Services.SceneEventKind")
            .Base<Services::EventKind>()
            .Field("SceneName", &SceneEventKind::SceneName);
        _registry.Register<AlwaysPassScheduleCondition>("Services.AlwaysPassScheduleCondition")
            .Base<Services::ScheduleCondition>();
    }

    // Parses text as a JSON array of T, so even a single record has to stand in square brackets. A
    // type that cannot be resolved gives a result whose Ok() is false.
    template <class T>
    Engine::Data::SettingsReadResult<std::vector<T>> Read(const std::string& text) const
    {
        return Engine::Data::JsonSerializer(_registry).ReadSettings<std::vector<T>>(text);
    }

    Engine::Data::TypeRegistry _registry{Common::TypeModuleName};
};

template <class... Ts>
void ExpectEveryTypeParses(const Engine::Data::TypeRegistry& registry,
                           const RemoteSettings::ITextResources& files, DataObjects::TypeList<Ts...>)
{
    const Engine::Data::JsonSerializer json(registry);
    // The null pointer argument only lets the compiler deduce T and is never dereferenced. The
    // fold at the end calls this once for each type in the list.
    const auto check = [&]<class T>(T*)
    {
        const std::string name =
            RemoteSettings::RemoteSettings::GetKeyForType(registry.Find<T>()->FullName());
        SCOPED_TRACE(name);
        // Text resources are loaded by a name without the key's five-character ending, as in
        // "RemoteSettings/Production/Store", so that ending is cut off first.
        const std::optional<std::string> text =
            files.LoadText("RemoteSettings/Production/" + name.substr(0, name.size() - 5));
        // A failed assertion returns from the lambda only, so the remaining types are still
        // checked and one run reports every missing file.
        ASSERT_TRUE(text.has_value());
        const auto read = json.ReadSettings<std::vector<T>>(*text);
        EXPECT_TRUE(read.Ok()) << read.Error;
    };
    (check(static_cast<Ts*>(nullptr)), ...);
}

TEST_F(DataRecordsTest, TheShippedBuiltInCopyParsesForEveryRecordType)
{
    Engine::Assets::ContentFolder content(ContentFolderPath());
    const Services::RemoteSettings::ContentTextResources files(content);
    ExpectEveryTypeParses(_registry, files, DataObjects::RecordTypes{});
    for (const char* extra : {"ABTest", "DataVersion"})
    {
        EXPECT_TRUE(files.LoadText(std::string("RemoteSettings/Production/") + extra)) << extra;
    }

    const auto json = Engine::Data::JsonSerializer(_registry);
    const auto store =
        json.ReadSettings<std::vector<Store>>(*files.LoadText("RemoteSettings/Production/Store"));
    ASSERT_TRUE(store.Ok());
    const auto& slots = (*store.Value)[0].Pages.at(0)->Slots;
    ASSERT_EQ(slots.size(), 2u);
    ASSERT_EQ(slots[1]->Conditions.size(), 1u);
    // The cast succeeds only if the reader built the derived condition, not just its base; the
    // null check must come before Inverse is read.
    const auto* paying = dynamic_cast<const Services::IsPayingUserCondition*>(slots[1]->Conditions[0].get());
    ASSERT_NE(paying, nullptr);
    EXPECT_TRUE(paying->Inverse);
    const auto presets = json.ReadSettings<std::vector<RewardPreset>>(
        *files.LoadText("RemoteSettings/Production/RewardPreset"));
    ASSERT_TRUE(presets.Ok());
    EXPECT_NE(
        dynamic_cast<const Services::RewardConditionAlwaysPass*>((*presets.Value)[0].Conditions.at(0).get()),
        nullptr);
}

TEST_F(DataRecordsTest, PolymorphicMembersNeedARegisteredTypeAndDescriptionsShareTheirObjects)
{
    // The schedule type is given by name and the duration type by number, and the read has to
    // accept both forms along with the member "Unknown".
    const auto read = Read<EventDescription>(R"([{
        "EventId": "autumn", "Unknown": 5,
        "ScheduleInfo": {"Conditions": [{"$type": "Services.AlwaysPassScheduleCondition, Quorvane"}],
                         "ScheduleType": "Repeat"},
        "DurationInfo": {"DurationType": 0, "DurationInMinutes": 60},
        "EventKind": {"$type": "Services.SceneEventKind, Quorvane", "SceneName": "autumn_scene"}}])");
    ASSERT_TRUE(read.Ok()) << read.Error;
    const EventDescription& description = (*read.Value)[0];
    const auto* kind = dynamic_cast<const SceneEventKind*>(description.EventKind.get());
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->SceneName, "autumn_scene");
    EXPECT_EQ(description.ScheduleInfo->ScheduleType, Services::EScheduleType::Repeat);
    EXPECT_EQ(description.DurationInfo->DurationInMinutes, 60);

    const auto first = description.GetEventInfo();
    const auto second = description.GetEventInfo();
    // Each call makes a new info with its own Updated, but the schedule, duration and kind are the
    // description's own objects, so a change to one of them shows in every info.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->EventId, "autumn");
    EXPECT_EQ(first->Status, Services::EEventStatus::Scheduling);
    EXPECT_EQ(first->ScheduleInfo, second->ScheduleInfo);
    EXPECT_EQ(first->DurationInfo, description.DurationInfo);
    EXPECT_EQ(first->EventKind, description.EventKind);
    EXPECT_NE(first->Updated, second->Updated);

    const auto offers = Read<OfferDescription>(R"([{"OfferId": "starter",
        "RunningConditions": [{"$type": "Services.AlwaysPassScheduleCondition, Quorvane"}]}])");
    ASSERT_TRUE(offers.Ok()) << offers.Error;
    const auto offer = (*offers.Value)[0].GetOfferInfo();
    EXPECT_EQ(offer->OfferId, "starter");
    EXPECT_EQ(offer->RunningConditions, (*offers.Value)[0].RunningConditions);

    // Three ways for a polymorphic member to fail: no "$type", a type name that is not registered,
    // and a registered name under another module. Each fails the whole read through its result
    // instead of throwing.
    for (const char* text : {R"([{"EventKind": {"SceneName": "no type"}}])",
                             R"([{"EventKind": {"$type": "Services.Unknown, Quorvane"}}])",
                             R"([{"EventKind": {"$type": "Services.SceneEventKind, OtherModule"}}])"})
    {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Read<EventDescription>(text).Ok());
    }
}

TEST_F(DataRecordsTest, MissingMembersKeepTheirInitialValues)
{
    const auto read =
        Read<LevelSettings>(R"([{"Location": "forest", "LevelNumber": 2, "LevelDifficulty": "Hard"}])");
    ASSERT_TRUE(read.Ok()) << read.Error;
    EXPECT_EQ((*read.Value)[0].TotalTime, 0);
    EXPECT_EQ((*read.Value)[0].LevelDifficulty, LevelDifficultyType::Hard);
}

TEST(PriceTest, IsFreeByTypeAndItems)
{
    struct Case
    {
        PriceType Type;
        std::vector<ItemWithAmount> Items;
        bool Free;
    };
    // A default item is zero coins, yet a soft price that lists it is not free: IsFree looks at
    // whether the list is empty, not at the amounts in it. Hard and ads prices are not free even
    // with an empty list.
    ItemWithAmount noCoins;
    const Case cases[] = {
        {PriceType::Soft, {}, true},
        {PriceType::Soft, {noCoins}, false},
        {PriceType::Hard, {}, false},
        {PriceType::Ads, {}, false},
    };
    for (const Case& c : cases)
    {
        Price price;
        price.Type = c.Type;
        price.Items = c.Items;
        EXPECT_EQ(price.IsFree(), c.Free) << static_cast<int>(c.Type) << " with " << c.Items.size();
    }

    Price ads;
    ads.Type = PriceType::Ads;
    ads.Ads = 3;
    StoreItem item;
    item.Price = std::make_shared<Price>(ads);
    EXPECT_FALSE(item.IsFree());
    EXPECT_EQ(item.GetRequiredAdsToWatch(), 3);
    EXPECT_TRUE(ads.IsAdsWatching());

    // A value outside the known types must throw, so that bad data is not quietly taken as either
    // free or paid.
    Price unknown;
    unknown.Type = static_cast<PriceType>(7);
    EXPECT_THROW((void)unknown.IsFree(), Engine::ArgumentOutOfRangeException);
}

TEST(ItemWithAmountTest, TextForm)
{
    struct Case
    {
        ItemType Type;
        int Count;
        const char* Text;
    };
    // The form is type name, "x", count. Zero and negative counts are printed as they are, so -2
    // gives "x-2", and a type without a name is printed as its number, here 42.
    const Case cases[] = {
        {ItemType::Coin, 5, "ItemWithAmount[Coinx5]"},
        {ItemType::SpeedOnLevel, 0, "ItemWithAmount[SpeedOnLevelx0]"},
        {ItemType::TumblaTicket, -2, "ItemWithAmount[TumblaTicketx-2]"},
        {static_cast<ItemType>(42), 1, "ItemWithAmount[42x1]"},
    };
    for (const Case& c : cases)
    {
        ItemWithAmount item;
        item.ItemType = c.Type;
        item.Count = c.Count;
        EXPECT_EQ(item.ToString(), c.Text);
    }
    EXPECT_EQ(ItemWithAmount().ToString(), "ItemWithAmount[Coinx0]");
}

}  // namespace
}  // namespace Quorvane::Testing
