/*
 * Describes the save document to the type registry: each record gets a registered name, and each
 * stored member a field name tied to a member pointer. RegisterSaveTypes is the way in; it checks
 * that the game's data types are present, runs the three group functions and registers SaveObject
 * last. Within the groups, parts are declared before the records that hold them. The field names
 * are the link to saves already written, so they have to stay the same even when a C++ member is
 * renamed.
 */
#include "game/save/SaveObject.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/data/TypeRegistry.h"

namespace Quorvane::Common
{

namespace
{

using Engine::Data::TypeRegistry;

// Plain records whose members are stored as they are, with no conversion or check. If a field
// string changes, the value in an existing save is no longer found under it and the member keeps
// its default, such as 5 for LifeCount.
void RegisterSmallRecords(TypeRegistry& registry)
{
    registry.Register<LifeData>("Common.LifeData")
        .Field("LifeCount", &LifeData::LifeCount)
        .Field("NextRestoreTime", &LifeData::NextRestoreTime)
        .Field("UnlimitedFinishTime", &LifeData::UnlimitedFinishTime)
        .Field("LifeReserved", &LifeData::LifeReserved)
        .Field("LifeReservedTime", &LifeData::LifeReservedTime);
    registry.Register<GameSettings>("Common.GameSettings")
        .Field("SoundEnabled", &GameSettings::SoundEnabled)
        .Field("MusicEnabled", &GameSettings::MusicEnabled);
    registry.Register<SocialData>("Common.SocialData").Field("IsGameRated", &SocialData::IsGameRated);
    registry.Register<OneTimeFlags>("Common.OneTimeFlags").Field("Flags", &OneTimeFlags::Flags);
    registry.Register<AppsflyerConversionData>("Common.AppsflyerConversionData")
        .Field("Data", &AppsflyerConversionData::Data);
    // The field is spelled "AppsFlyerConversionData" and the type name
    // "Common.AppsflyerConversionData". The two strings are independent, and making them alike
    // would change a stored name.
    registry.Register<PlayerInfo>("Common.PlayerInfo")
        .Field("IsPaying", &PlayerInfo::IsPaying)
        .Field("InstallDateUTC", &PlayerInfo::InstallDateUTC)
        .Field("AppsFlyerConversionData", &PlayerInfo::AppsFlyerConversionData);
    registry.Register<BoosterFinishInfo>("Common.BoosterFinishInfo")
        .Field("FinishTime", &BoosterFinishInfo::FinishTime)
        .Field("Type", &BoosterFinishInfo::Type);
    registry.Register<BoosterData>("Common.BoosterData").Field("Boosters", &BoosterData::Boosters);
}

// Among the records spelled out here, LevelReference alone has a converted member and a check on
// reading. Its empty Location goes out as null and comes back as empty text, so code holding a
// reference never meets a missing location.
void RegisterLevelRecords(TypeRegistry& registry)
{
    // This table repeats the values of LocationStatus by hand, so a status added to the enum has
    // to be added here too.
    registry.RegisterEnum<LocationStatus>("Common.LocationStatus", {{LocationStatus::Closed, "Closed"},
                                                                    {LocationStatus::Opened, "Opened"},
                                                                    {LocationStatus::Finished, "Finished"}});
    registry.Register<SaveLevelData>("Common.SaveLevelData")
        .Field("IsCompleted", &SaveLevelData::IsCompleted)
        .Field("FailCount", &SaveLevelData::FailCount)
        .Field("WinCount", &SaveLevelData::WinCount)
        .Field("StarCount", &SaveLevelData::StarCount)
        .Field("BestTime", &SaveLevelData::BestTime)
        .Field("IsPuzzleCollected", &SaveLevelData::IsPuzzleCollected);
    // PassedLevelCount is stored although it could be counted from Data. After loading, the stored
    // number stands until the next LevelWon or ClearLevelProgress counts again.
    registry.Register<LevelData>("Common.LevelData")
        .Field("PassedLevelCount", &LevelData::PassedLevelCount)
        .Field("Data", &LevelData::Data)
        .Field("LocationData", &LevelData::LocationData);
    registry.Register<SaveMetaLevelData>("Common.SaveMetaLevelData")
        .Field("IsCompleted", &SaveMetaLevelData::IsCompleted)
        .Field("FailCount", &SaveMetaLevelData::FailCount)
        .Field("WinCount", &SaveMetaLevelData::WinCount);
    registry.Register<MetaLevelData>("Common.MetaLevelData")
        .Field("PassedLevelCount", &MetaLevelData::PassedLevelCount)
        .Field("Data", &MetaLevelData::Data);
    registry.Register<DialogueData>("Common.DialogueData")
        .Field("AfterLevelViewed", &DialogueData::AfterLevelViewed)
        .Field("BeforeLevelViewed", &DialogueData::BeforeLevelViewed);
    // An invalid level has no location: it is stored as null. "DisplayNumber" is written for
    // whoever reads the save and ignored on read. A number out of range refuses the whole
    // reference: keeping the rest would name another level.
    registry.Register<LevelReference>("Common.LevelReference")
        .Property(
            "Location",
            [](const LevelReference& level)
            { return level.Location.empty() ? std::nullopt : std::optional(level.Location); },
            [](LevelReference& level, std::optional<std::string> location)
            { level.Location = location.value_or(""); })
        .Field("SceneNumber", &LevelReference::SceneNumber)
        .Field("LevelNumber", &LevelReference::LevelNumber)
        .Property("DisplayNumber", &LevelReference::DisplayNumber)
        .CheckOnRead(
            [](const LevelReference& level)
            {
                // Pairing each number with its field name lets one test serve both and name the
                // culprit. SceneNumber comes first, so it is the one reported when both are wrong.
                for (const auto& [name, number] : {std::pair{"SceneNumber", level.SceneNumber},
                                                   std::pair{"LevelNumber", level.LevelNumber}})
                {
                    // Both ends are allowed: 0 and MaxNumber pass, while a scene number of -1
                    // gives "SceneNumber -1 is out of range".
                    if (number < 0 || number > LevelReference::MaxNumber)
                    {
                        return std::string(name) + " " + std::to_string(number) + " is out of range";
                    }
                }
                // Reached when both numbers are in range; the empty text means there is nothing to
                // report. It is written as std::string so that both returns of the lambda have the
                // same type, which its deduced return type requires.
                return std::string();
            });
    // SceneData declares its own fields; it is called from here because SaveObject holds one.
    SceneData::RegisterType(registry);
}

// The saved instances of events and offers belong to the events area, which may register them
// itself; only their stored data is declared here (the Updated stream is per instance).
void RegisterScheduleInstances(TypeRegistry& registry)
{
    using Services::EEventStatus;
    // Each of the three types is looked up separately, so a registry that already has some of them
    // still receives the others.
    if (registry.FindEnum(typeid(EEventStatus)) == nullptr)
    {
        registry.RegisterEnum<EEventStatus>("Services.EEventStatus",
                                            {{EEventStatus::Scheduling, "Scheduling"},
                                             {EEventStatus::Active, "Active"},
                                             {EEventStatus::Finished, "Finished"}});
    }
    // When the type is already known, this whole field list is skipped and the earlier
    // registration decides what is stored. A new stored member must therefore be added wherever
    // the type is registered first.
    if (registry.Find<Services::GameEventInfo>() == nullptr)
    {
        using Services::GameEventInfo;
        registry.Register<GameEventInfo>("Services.GameEventInfo")
            .Field("EventId", &GameEventInfo::EventId)
            .Field("ScheduleInfo", &GameEventInfo::ScheduleInfo)
            .Field("DurationInfo", &GameEventInfo::DurationInfo)
            .Field("ActivationTime", &GameEventInfo::ActivationTime)
            .Field("FinishTime", &GameEventInfo::FinishTime)
            .Field("EventKind", &GameEventInfo::EventKind)
            .Field("Status", &GameEventInfo::Status)
            .Field("PlayerData", &GameEventInfo::PlayerData);
    }
    // Differs from the event instance in more than the names: an offer stores RunningConditions
    // where an event stores PlayerData.
    if (registry.Find<Services::GameOfferInfo>() == nullptr)
    {
        using Services::GameOfferInfo;
        registry.Register<GameOfferInfo>("Services.GameOfferInfo")
            .Field("OfferId", &GameOfferInfo::OfferId)
            .Field("ScheduleInfo", &GameOfferInfo::ScheduleInfo)
            .Field("DurationInfo", &GameOfferInfo::DurationInfo)
            .Field("ActivationTime", &GameOfferInfo::ActivationTime)
            .Field("FinishTime", &GameOfferInfo::FinishTime)
            .Field("OfferKind", &GameOfferInfo::OfferKind)
            .Field("Status", &GameOfferInfo::Status)
            .Field("RunningConditions", &GameOfferInfo::RunningConditions);
    }
}

void RegisterScheduleRecords(TypeRegistry& registry)
{
    // Comes first because the Events and Offers maps below hold pointers to these instance types.
    RegisterScheduleInstances(registry);
    registry.Register<EventsData>("Common.EventsData")
        .Field("Events", &EventsData::Events)
        .Field("CompletedEvents", &EventsData::CompletedEvents)
        .Field("EventGroupFinishTimes", &EventsData::EventGroupFinishTimes);
    registry.Register<OffersData>("Common.OffersData")
        .Field("Offers", &OffersData::Offers)
        .Field("CompletedOffers", &OffersData::CompletedOffers)
        .Field("OfferGroupFinishTimes", &OffersData::OfferGroupFinishTimes)
        .Field("OfferShowTimes", &OffersData::OfferShowTimes);
    registry.Register<QueuedRewardItem>("Common.QueuedRewardItem")
        .Field("ItemId", &QueuedRewardItem::ItemId)
        .Field("Count", &QueuedRewardItem::Count)
        .Field("Skin", &QueuedRewardItem::Skin);
    // Reading a save creates new item objects. As RemoveRewards compares by identity, a pack taken
    // before a reload removes nothing from the reloaded queue.
    registry.Register<QueuedRewardData>("Common.QueuedRewardData")
        .Field("QueuedRewards", &QueuedRewardData::QueuedRewards);
}

}  // namespace

void RegisterSaveTypes(TypeRegistry& registry)
{
    // These two types stand for the whole set of data types: ItemType is the key of Inventory and
    // the type of a reward's ItemId, and ScheduleInfo belongs to the game's schedule data. The
    // test runs before the first registration, so a wrong start order throws without leaving half
    // of the save types registered.
    if (registry.FindEnum(typeid(ItemType)) == nullptr || registry.Find<Services::ScheduleInfo>() == nullptr)
    {
        throw Engine::InvalidOperationException("Register the game's data types before the save document");
    }
    RegisterSmallRecords(registry);
    RegisterLevelRecords(registry);
    RegisterScheduleRecords(registry);
    // The fields follow the member order of SaveObject, which is the stored order. A member added
    // to the struct also needs a field here, or its value is not saved.
    registry.Register<SaveObject>("Common.SaveObject")
        .Field("QueuedRewardData", &SaveObject::QueuedRewardData)
        .Field("BoosterData", &SaveObject::BoosterData)
        .Field("DialogueData", &SaveObject::DialogueData)
        .Field("LevelData", &SaveObject::LevelData)
        .Field("LifeData", &SaveObject::LifeData)
        .Field("MetaLevelData", &SaveObject::MetaLevelData)
        .Field("SocialData", &SaveObject::SocialData)
        .Field("Inventory", &SaveObject::Inventory)
        .Field("OneTimeFlags", &SaveObject::OneTimeFlags)
        .Field("PlayerInfo", &SaveObject::PlayerInfo)
        .Field("SceneData", &SaveObject::SceneData)
        .Field("Stars", &SaveObject::Stars)
        .Field("GameSettings", &SaveObject::GameSettings)
        .Field("LatestVersion", &SaveObject::LatestVersion)
        .Field("EventsData", &SaveObject::EventsData)
        .Field("OffersData", &SaveObject::OffersData);
}

}  // namespace Quorvane::Common
