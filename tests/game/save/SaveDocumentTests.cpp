/*
 * Checks the JSON text of the save document: how a new one is stored, that a filled one survives
 * reading and writing, and what becomes of older, edited or partly damaged text. The fixture
 * writes a document, lets a test edit the parsed JSON, and reads the result back through the same
 * serializer and type registry. A log capture beside them shows which members were reported as
 * errors. The last test goes through the save service and a preferences folder instead, and
 * compares the document before and after a simulated restart.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/data/JsonSerializer.h"
#include "engine/platform/Preferences.h"
#include "framework/services/PreferencesStorage.h"
#include "game/common/TypeModule.h"
#include "game/save/GameSaveService.h"
#include "game/save/SaveObject.h"
#include "tests/game/GameTestBed.h"
#include "tests/support/TempFolder.h"

namespace Quorvane::Testing
{
namespace
{

using Common::SaveObject;
using DataObjects::FromBalancy::BoosterType;
using DataObjects::FromBalancy::ItemType;
using Engine::Data::DateTime;
using Engine::Data::Json;

// The stored form of a new save: the contract of the preferences key "save".
constexpr const char* NewDocumentText = R"({
  "$type": "Common.SaveObject, Quorvane",
  "QueuedRewardData": {
    "$type": "Common.QueuedRewardData, Quorvane",
    "QueuedRewards": {
      "$type": "Common.QueuedRewardItem[], Quorvane",
      "$values": []
    }
  },
  "BoosterData": {
    "$type": "Common.BoosterData, Quorvane",
    "Boosters": {
      "$type": "Common.BoosterFinishInfo[], Quorvane",
      "$values": []
    }
  },
  "DialogueData": {
    "$type": "Common.DialogueData, Quorvane",
    "AfterLevelViewed": {
      "$type": "Map<string,bool>, Quorvane"
    },
    "BeforeLevelViewed": {
      "$type": "Map<string,bool>, Quorvane"
    }
  },
  "LevelData": {
    "$type": "Common.LevelData, Quorvane",
    "PassedLevelCount": 0,
    "Data": {
      "$type": "Map<string,Common.SaveLevelData>, Quorvane"
    },
    "LocationData": {
      "$type": "Map<string,Common.LocationStatus>, Quorvane"
    }
  },
  "LifeData": {
    "$type": "Common.LifeData, Quorvane",
    "LifeCount": 5,
    "NextRestoreTime": 0,
    "UnlimitedFinishTime": 0,
    "LifeReserved": false,
    "LifeReservedTime": 0
  },
  "MetaLevelData": {
    "$type": "Common.MetaLevelData, Quorvane",
    "PassedLevelCount": 0,
    "Data": {
      "$type": "Map<string,Common.SaveMetaLevelData>, Quorvane"
    }
  },
  "SocialData": {
    "$type": "Common.SocialData, Quorvane",
    "IsGameRated": false
  },
  "Inventory": {
    "$type": "Map<DataObjects.FromBalancy.ItemType,int32>, Quorvane"
  },
  "OneTimeFlags": {
    "$type": "Common.OneTimeFlags, Quorvane",
    "Flags": {
      "$type": "Map<string,bool>, Quorvane"
    }
  },
  "PlayerInfo": {
    "$type": "Common.PlayerInfo, Quorvane",
    "IsPaying": false,
    "InstallDateUTC": null,
    "AppsFlyerConversionData": {
      "$type": "Common.AppsflyerConversionData, Quorvane",
      "Data": {
        "$type": "Map<string,string>, Quorvane"
      }
    }
  },
  "SceneData": {
    "$type": "Common.SceneData, Quorvane",
    "_data": {
      "$type": "Map<string,Map<string,string>>, Quorvane"
    },
    "RecoverCoreLevel": {
      "$type": "Common.LevelReference, Quorvane",
      "Location": null,
      "SceneNumber": 0,
      "LevelNumber": 0,
      "DisplayNumber": 1
    }
  },
  "Stars": 0,
  "GameSettings": {
    "$type": "Common.GameSettings, Quorvane",
    "SoundEnabled": true,
    "MusicEnabled": true
  },
  "LatestVersion": "",
  "EventsData": {
    "$type": "Common.EventsData, Quorvane",
    "Events": {
      "$type": "Map<string,Services.GameEventInfo>, Quorvane"
    },
    "CompletedEvents": {
      "$type": "Map<string,bool>, Quorvane"
    },
    "EventGroupFinishTimes": {
      "$type": "Map<string,datetime>, Quorvane"
    }
  },
  "OffersData": {
    "$type": "Common.OffersData, Quorvane",
    "Offers": {
      "$type": "Map<string,Services.GameOfferInfo>, Quorvane"
    },
    "CompletedOffers": {
      "$type": "Map<string,bool>, Quorvane"
    },
    "OfferGroupFinishTimes": {
      "$type": "Map<string,datetime>, Quorvane"
    },
    "OfferShowTimes": {
      "$type": "Map<string,datetime>, Quorvane"
    }
  }
})";

// The serializer of the fixture and the save service of StoredGame both work over the registry
// built here, so the text one writes can be compared with the text of the other's document.
std::shared_ptr<Engine::Data::TypeRegistry> MakeSaveRegistry()
{
    auto registry = std::make_shared<Engine::Data::TypeRegistry>(Common::TypeModuleName);
    RegisterGameTypes(*registry);
    Common::RegisterSaveTypes(*registry);
    return registry;
}

// A save touched by every area: one entry or change in each record.
SaveObject MakePlayedDocument()
{
    // Later tests rely on these exact values: 2 lives, 3 tickets, version 1.4.2 and the level to
    // resume. Change one here and their expectations must follow.
    SaveObject document;
    document.QueuedRewardData.PushReward(
        std::make_shared<Common::QueuedRewardItem>(Common::QueuedRewardItem{ItemType::CollectionItem, 2, 7}));
    // This time does not fit in 32 bits, so reading it back unchanged also shows that finish times
    // keep their full 64-bit width.
    document.BoosterData.SetBoosterTime(BoosterType::Speed, 1'700'000'000'123);
    document.DialogueData.SetViewedBeforeLevel({"forest", 3});
    // Scene 3, level 4 of the forest. The same reference serves the win, the scene texts and the
    // level to resume, and its display number is 4 + 1 = 5.
    const auto level = Common::LevelReference::From("forest", 3, 4);
    document.LevelData.LevelWon(level, 95, 2, true);
    document.LevelData.SetLocationStatus("forest", Common::LocationStatus::Finished);
    document.LifeData.LifeCount = 2;
    document.MetaLevelData.LevelWon(Common::MetaLevelReference::From(1, 2));
    document.SocialData.IsGameRated = true;
    document.Inventory.Set(ItemType::TumblaTicket, 3);
    document.OneTimeFlags.Try("first_interaction");
    document.PlayerInfo.InstallDateUTC = "2024-03-05";
    document.PlayerInfo.AppsFlyerConversionData.Data.Set("campaign", "spring");
    const auto location = Services::GameLocation::Core(level);
    // The inner text is itself JSON but is stored as a plain string, so its quotes have to be
    // escaped on writing and come back as they were on reading.
    document.SceneData.SetSceneData(location, {{"time-service", R"({"Elapsed":12.5})"}});
    document.SceneData.RecoverCoreLevel = level;
    document.GameSettings.MusicEnabled = false;
    document.LatestVersion = "1.4.2";
    auto event = std::make_shared<Services::GameEventInfo>();
    event->EventId = "spring-click";
    event->ActivationTime = DateTime::FromUtc(2024, 3, 1, 12);
    document.EventsData.Events.Set("spring-click", event);
    document.EventsData.MarkAsCompleted("winter-click");
    document.EventsData.SetLastEventFromScheduleGroupTime("clicks", DateTime::FromUtc(2024, 2, 1));
    document.OffersData.MarkAsCompleted("starter");
    document.OffersData.SetLastOfferShowTime("starter", DateTime::FromUtc(2024, 3, 2, 8, 30));
    return document;
}

// Gives each test a serializer with the save types and a log capture. The capture is not cleared
// between reads, so an error count covers everything the test has read so far unless it calls
// Clear.
class SaveDocumentTest : public ::testing::Test
{
protected:
    std::shared_ptr<SaveObject> Read(const std::string& text) const
    {
        // The result is a pointer that may be null, which is why tests assert on it before looking
        // at members.
        return json.ReadTyped<SaveObject>(text);
    }
    std::string Write(const SaveObject& document) const { return json.WriteTyped(document); }
    // The played document's text with one change made to its JSON.
    template <class Edit>
    std::string EditedText(Edit edit) const
    {
        // The played document is written afresh on each call, so an edit made for one case does
        // not carry over to the next.
        Json stored = Json::parse(Write(MakePlayedDocument()));
        edit(stored);
        return stored.dump(2);
    }

    // Declared first, so the capture is already in place while the registry and the serializer are
    // built.
    Engine::ScopedLogCapture log;
    // Must stay above the serializer: members are initialised in declaration order, and the
    // serializer's initialiser dereferences this pointer.
    std::shared_ptr<Engine::Data::TypeRegistry> registry = MakeSaveRegistry();
    Engine::Data::JsonSerializer json{*registry};
};

TEST_F(SaveDocumentTest, ANewDocumentIsStoredInTheFixedOrderWithItsDefaults)
{
    // The whole text is compared, so member order, the two-space indentation, nulls and default
    // values all count. Adding, renaming or moving a stored member makes this test fail until the
    // expected text is changed with it.
    EXPECT_EQ(Write(SaveObject{}), NewDocumentText);
}

TEST_F(SaveDocumentTest, APlayedDocumentReadsBackUnchangedAndNothingGrowsOverRepeatedLoads)
{
    const std::string first = Write(MakePlayedDocument());
    const Json stored = Json::parse(first);
    // An enum is stored in two ways: as a map key by its name, here TumblaTicket, and as a member
    // by its number, here 1 for BoosterType::Speed.
    EXPECT_EQ(stored["Inventory"]["TumblaTicket"], 3);
    EXPECT_EQ(stored["BoosterData"]["Boosters"]["$values"][0]["Type"], 1);
    EXPECT_EQ(stored["SceneData"]["RecoverCoreLevel"]["DisplayNumber"], 5);
    // Dates are stored in UTC with seven fractional digits and a closing Z.
    EXPECT_EQ(stored["OffersData"]["OfferShowTimes"]["starter"], "2024-03-02T08:30:00.0000000Z");

    // Each round reads the text the previous round wrote. A list that was filled on top of entries
    // already present would get longer with each load, and the final text would differ from the
    // first.
    std::string text = first;
    for (int load = 0; load < 3; ++load)
    {
        const auto document = Read(text);
        ASSERT_NE(document, nullptr);
        text = Write(*document);
    }
    EXPECT_EQ(text, first);

    const auto document = Read(first);
    // Try answers true on the first use of a name, so false here proves that the flag came back
    // from the stored text.
    EXPECT_FALSE(document->OneTimeFlags.Try("first_interaction"));
    EXPECT_EQ(document->QueuedRewardData.QueuedRewards.size(), 1u);
    EXPECT_EQ(document->BoosterData.GetBoosterFinishTime(BoosterType::Speed), 1'700'000'000'123);
    EXPECT_EQ(document->SceneData.RecoverCoreLevel, Common::LevelReference::From("forest", 3, 4));
    EXPECT_EQ(document->EventsData.GetEventInfo("spring-click")->ActivationTime,
              DateTime::FromUtc(2024, 3, 1, 12));
    // Covers the three loads of the loop as well as the read above.
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 0);
}

TEST_F(SaveDocumentTest, AnOlderSaveOrOneWithUnknownMembersLoadsWhatItHas)
{
    struct Case
    {
        const char* name;
        // The edits of this table capture nothing, so they convert to plain function pointers.
        void (*edit)(Json&);
    };
    const Case cases[] = {
        {"no OffersData", [](Json& stored) { stored.erase("OffersData"); }},
        {"unknown members",
         [](Json& stored)
         {
             // One unknown member is a whole object at the top level, the next sits inside a known
             // record. Neither may disturb the members around it or be logged as an error.
             stored["RemovedFeature"] = {{"Level", 4}};
             stored["LifeData"]["Shield"] = true;
         }},
        {"read-only DisplayNumber changed",
         [](Json& stored) { stored["SceneData"]["RecoverCoreLevel"]["DisplayNumber"] = 99; }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string text = EditedText(test.edit);
        const auto document = Read(text);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->LifeData.LifeCount, 2);
        // The number is derived from the level number, 4 + 1 = 5. The 99 that one case stores in
        // its place is not taken over.
        EXPECT_EQ(document->SceneData.RecoverCoreLevel.DisplayNumber(), 5);
        EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 0);
    }
    // The played document had "starter" both completed and shown. With the record erased, the
    // answers are those of a new document: an empty map and the minimum date.
    const auto withoutOffers = Read(EditedText([](Json& stored) { stored.erase("OffersData"); }));
    EXPECT_TRUE(withoutOffers->OffersData.CompletedOffers.Empty());
    EXPECT_EQ(withoutOffers->OffersData.GetLastOfferShowTime("starter"), Common::MinDateTime());
}

TEST_F(SaveDocumentTest, ABadMemberIsLoggedWithItsPathAndKeepsItsNewDocumentValue)
{
    const auto document = Read(EditedText(
        [](Json& stored)
        {
            // A word where a number belongs, and an inventory key that names no item the reader
            // accepts. Both are reported with the path to the member.
            stored["LifeData"]["LifeCount"] = "many";
            stored["Inventory"]["Gems"] = 4;
        }));
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "JSON Error at LifeData.LifeCount: "));
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "JSON Error at Inventory.Gems: "));
    // The value is the 5 lives of a new document, neither zero nor the 2 of the played one.
    EXPECT_EQ(document->LifeData.LifeCount, 5);
    // Just the bad entry is lost: the other item in the same map keeps its stored count.
    EXPECT_EQ(*document->Inventory.Find(ItemType::TumblaTicket), 3);
    EXPECT_EQ(document->LifeData.NextRestoreTime, 0);
    // SocialData is written after LifeData, so this stored true shows that reading went on past
    // the bad life count.
    EXPECT_TRUE(document->SocialData.IsGameRated);
}

// A level to resume whose numbers the game cannot hold is refused whole, with its path: the
// player does not resume another level, and the number shown (one more) never overflows.
TEST_F(SaveDocumentTest, AStoredLevelNumberOutOfRangeRefusesTheWholeReference)
{
    struct Case
    {
        const char* Member;
        std::int64_t Number;
        const char* Error;
    };
    // The display number is one more than the level number, which sets the upper limit: 2147483647
    // would overflow a 32-bit int and is refused, while 2147483646 is accepted and shown as
    // 2147483647. A null Error marks the accepted case.
    const Case cases[] = {
        {"LevelNumber", 2147483647, "LevelNumber 2147483647 is out of range"},
        {"LevelNumber", -1, "LevelNumber -1 is out of range"},
        {"SceneNumber", -5, "SceneNumber -5 is out of range"},
        {"LevelNumber", 2147483646, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.Member) + " " + std::to_string(c.Number));
        // The messages are compared as a complete list below, so those of the previous case must
        // be gone.
        log->Clear();
        const auto document = Read(
            EditedText([&](Json& stored) { stored["SceneData"]["RecoverCoreLevel"][c.Member] = c.Number; }));
        ASSERT_NE(document, nullptr);
        const Common::LevelReference& level = document->SceneData.RecoverCoreLevel;
        if (c.Error != nullptr)
        {
            // Exactly one error is expected, and its path ends at the reference, not at the number
            // inside it, because the reference is refused as a unit.
            EXPECT_EQ(log->Messages(Engine::ELogLevel::Error),
                      std::vector<std::string>{std::string("JSON Error at SceneData.RecoverCoreLevel: ") +
                                               c.Error});
            // The stored location "forest" was fine in these cases, yet nothing of it is kept: the
            // result equals the invalid reference.
            EXPECT_FALSE(level.IsValid());
            EXPECT_EQ(level, Common::LevelReference::Invalid());
        }
        else
        {
            EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 0);
            EXPECT_EQ(level.DisplayNumber(), 2147483647);
        }
        // The rest of the document is read as stored.
        EXPECT_EQ(document->LifeData.LifeCount, 2);
        EXPECT_EQ(document->LatestVersion, "1.4.2");
        // A document holding a refused reference must still be writable, or the player's next save
        // would fail.
        EXPECT_NO_THROW(Write(*document));
    }
}

// The save service as the root scope makes it, over a preferences store on a folder.
struct StoredGame
{
    // Initializes the service in the constructor, so a StoredGame can be asked for its document at
    // once.
    explicit StoredGame(const std::string& folder, std::shared_ptr<Engine::Data::TypeRegistry> registry)
        : Preferences(std::make_shared<Engine::Preferences>(folder))
        , Service(std::make_shared<Services::GameSaveService>(
              std::make_shared<Core::Services::PreferencesStorage>(Preferences), std::move(registry)))
    {
        Service->Initialize();
    }

    // Must be declared before Service, whose initialiser builds its storage from this member.
    std::shared_ptr<Engine::Preferences> Preferences;
    std::shared_ptr<Services::GameSaveService> Service;
};

TEST_F(SaveDocumentTest, ASaveWrittenBeforeARestartIsTheDocumentReadAfterIt)
{
    // Runtime and folder are declared ahead of both games, so they outlive them and the second
    // game finds the folder still there.
    Engine::Runtime runtime;
    Engine::Testing::TempFolder folder;
    std::string written;
    {
        StoredGame before(folder.Path(), registry);
        // This is a reference to the service's own document. The assignment below replaces its
        // contents in place, so the flush writes the played document.
        SaveObject& document = before.Service->GetSaveObjectAndModifySync();
        document = MakePlayedDocument();
        // Nothing here steps the runtime or ticks the service, so the test asks for the write
        // itself.
        before.Service->FlushImmediately(true);
        written = Write(document);
        // The process ends here without disposing anything.
    }
    // A second preferences object and a second service on the same folder stand for the restarted
    // game. They share just the type registry with the first.
    StoredGame after(folder.Path(), registry);
    ASSERT_TRUE(after.Service->IsInitialized());
    EXPECT_EQ(Write(after.Service->GetSaveObjectSync()), written);
    // The known version rules out that both texts merely belong to an unfilled document.
    EXPECT_EQ(after.Service->GetSaveObjectSync().LatestVersion, "1.4.2");
}

}  // namespace
}  // namespace Quorvane::Testing
