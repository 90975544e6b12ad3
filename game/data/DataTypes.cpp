/*
 * Tells the type registry how names in the data map onto C++ types: enumerations with their member
 * names, records with their fields, and the base of each derived type. RegisterDataTypes is the
 * entry point and runs the other functions in turn, simple types first and the records built from
 * them last. All results go into the caller's registry; nothing is kept here. A new record type
 * needs a registration here as well as an entry in RecordTypes, the list from which the settings
 * store learns its types.
 */
#include "game/data/DataTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/data/RewardConditions.h"

namespace Quorvane::DataObjects
{

namespace
{

using namespace FromBalancy;
using Engine::Data::TypeRegistry;

// Each pair ties a member to its text. For items and boosters the texts equal what
// FromBalancy::ToString returns, so a new member there needs a pair here and a case in that
// switch.
void RegisterEnums(TypeRegistry& registry)
{
    registry.RegisterEnum<ItemType>("DataObjects.FromBalancy.ItemType",
                                    {{ItemType::Coin, "Coin"},
                                     {ItemType::Star, "Star"},
                                     {ItemType::ResourceDelivery, "ResourceDelivery"},
                                     {ItemType::Speed, "Speed"},
                                     {ItemType::FreezeTime, "FreezeTime"},
                                     {ItemType::TumblaTicket, "TumblaTicket"},
                                     {ItemType::CollectionItem, "CollectionItem"},
                                     {ItemType::SpeedOnLevel, "SpeedOnLevel"}});
    // The same name has another number here than in ItemType: Speed is 1 as a booster and 3 as an
    // item. A number must therefore not be carried from one enumeration to the other.
    registry.RegisterEnum<BoosterType>("DataObjects.FromBalancy.BoosterType",
                                       {{BoosterType::ResourceDelivery, "ResourceDelivery"},
                                        {BoosterType::Speed, "Speed"},
                                        {BoosterType::FreezeTime, "FreezeTime"},
                                        {BoosterType::SpeedOnLevel, "SpeedOnLevel"}});
    registry.RegisterEnum<LevelDifficultyType>("DataObjects.FromBalancy.LevelDifficultyType",
                                               {{LevelDifficultyType::Easy, "Easy"},
                                                {LevelDifficultyType::Medium, "Medium"},
                                                {LevelDifficultyType::Hard, "Hard"}});
    registry.RegisterEnum<PriceType>(
        "DataObjects.FromBalancy.PriceType",
        {{PriceType::Soft, "Soft"}, {PriceType::Hard, "Hard"}, {PriceType::Ads, "Ads"}});
    registry.RegisterEnum<GameEventType>("DataObjects.FromBalancy.GameEventType",
                                         {{GameEventType::Click, "Click"},
                                          {GameEventType::StarChest, "StarChest"},
                                          {GameEventType::Tumbla, "Tumbla"}});
    // Registered names follow the C++ namespace without the outer Quorvane, so these start with
    // "Services." and not with "DataObjects.FromBalancy.".
    registry.RegisterEnum<Services::EScheduleType>(
        "Services.EScheduleType",
        {{Services::EScheduleType::Once, "Once"}, {Services::EScheduleType::Repeat, "Repeat"}});
    registry.RegisterEnum<Services::EDurationType>(
        "Services.EDurationType", {{Services::EDurationType::Duration, "Duration"},
                                   {Services::EDurationType::FinishDateTime, "FinishDateTime"}});
}

// Registers the types that records carry inside them and that have no entry in RecordTypes. Each
// base comes before the types that name it in a Base call; keep that order when adding a
// condition.
void RegisterNestedTypes(TypeRegistry& registry)
{
    // No fields are registered for these three. OfferDescription::RunningConditions and the
    // EventKind and OfferKind fields of the descriptions point to them.
    registry.Register<Services::ScheduleCondition>("Services.ScheduleCondition");
    registry.Register<Services::EventKind>("Services.EventKind");
    registry.Register<Services::OfferKind>("Services.OfferKind");
    // The text given to Field is the name used in the data, and the pointer says which member
    // belongs to it. When a member is renamed in C++, the text has to stay, or it no longer
    // matches the data.
    registry.Register<Services::ScheduleInfo>("Services.ScheduleInfo")
        .Field("Conditions", &Services::ScheduleInfo::Conditions)
        .Field("ScheduleType", &Services::ScheduleInfo::ScheduleType);
    registry.Register<Services::DurationInfo>("Services.DurationInfo")
        .Field("DurationType", &Services::DurationInfo::DurationType)
        .Field("DurationInMinutes", &Services::DurationInfo::DurationInMinutes)
        .Field("MinDurationInMinutes", &Services::DurationInfo::MinDurationInMinutes)
        .Field("FinishDateTime", &Services::DurationInfo::FinishDateTime);
    registry.Register<Services::RewardCondition>("Services.RewardCondition");
    // Has no fields, so the type's name is all that the data can say about it.
    registry.Register<Services::RewardConditionAlwaysPass>("Services.RewardConditionAlwaysPass")
        .Base<Services::RewardCondition>();
    registry
        .Register<Services::RewardConditionIsAnyEventRequireItem>(
            "Services.RewardConditionIsAnyEventRequireItem")
        .Base<Services::RewardCondition>()
        .Field("Item", &Services::RewardConditionIsAnyEventRequireItem::Item);
    // Inverse is registered once, on the base; IsPayingUserCondition only names this type as its
    // base and does not repeat the field.
    registry.Register<Services::StoreCondition>("Services.StoreCondition")
        .Field("Inverse", &Services::StoreCondition::Inverse);
    registry.Register<Services::IsPayingUserCondition>("Services.IsPayingUserCondition")
        .Base<Services::StoreCondition>();
}

// Starts the registration of a record kept as sheet rows and returns it, so that the caller can
// chain its Field calls. For "Booster" the registered name is "DataObjects.FromBalancy.Booster".
template <class T>
auto Sheet(TypeRegistry& registry, const char* name)
{
    // The word template is required before Base because the type it is called on depends on T;
    // without it the angle bracket would be read as a comparison.
    return registry.Register<T>(std::string("DataObjects.FromBalancy.") + name)
        .template Base<SheetDataObject>();
}

// The counterpart of Sheet for records kept as JSON objects. Their base has no Id, so a record
// that needs one, such as StoreItem, registers its own.
template <class T>
auto Object(TypeRegistry& registry, const char* name)
{
    return registry.Register<T>(std::string("DataObjects.FromBalancy.") + name).template Base<DataObject>();
}

// The thirteen records here and the ten in RegisterObjectRecords make up the 23 entries of
// RecordTypes, so a record added to or removed from one place must be changed in the other. Id is
// missing from these chains because it is registered on SheetDataObject.
void RegisterSheetRecords(TypeRegistry& registry)
{
    Sheet<AdSettings>(registry, "AdSettings")
        .Field("InterstitialMinLevel", &AdSettings::InterstitialMinLevel);
    Sheet<AssistSettings>(registry, "AssistSettings")
        .Field("FailCount", &AssistSettings::FailCount)
        .Field("TimeBonus", &AssistSettings::TimeBonus)
        .Field("ObjectNameMask", &AssistSettings::ObjectNameMask);
    Sheet<Booster>(registry, "Booster")
        .Field("BoosterType", &Booster::BoosterType)
        .Field("UnlockLevel", &Booster::UnlockLevel)
        .Field("InitialAmount", &Booster::InitialAmount);
    // The booster type is called "Type" here but "BoosterType" in Booster. Both names belong to
    // the data and cannot be made alike in this code alone.
    Sheet<BoosterPriceItem>(registry, "BoosterPriceItem")
        .Field("Type", &BoosterPriceItem::Type)
        .Field("Price", &BoosterPriceItem::Price)
        .Field("Count", &BoosterPriceItem::Count);
    Sheet<CoinsEconomy>(registry, "CoinsEconomy")
        .Field("ExtraTimePrice", &CoinsEconomy::ExtraTimePrice)
        .Field("ExtraTimeSeconds", &CoinsEconomy::ExtraTimeSeconds)
        .Field("LifeRestorePrice", &CoinsEconomy::LifeRestorePrice);
    Sheet<GameplaySettings>(registry, "GameplaySettings")
        .Field("LevelAdTimeout", &GameplaySettings::LevelAdTimeout)
        .Field("WorkerSpeedMultiplier", &GameplaySettings::WorkerSpeedMultiplier);
    // Both a record type of its own and a part of others: RewardPreset, Price and Reward hold
    // lists of it by value, so a field added here appears in all of them.
    Sheet<ItemWithAmount>(registry, "ItemWithAmount")
        .Field("ItemType", &ItemWithAmount::ItemType)
        .Field("Count", &ItemWithAmount::Count);
    Sheet<LevelLists>(registry, "LevelLists")
        .Field("Location", &LevelLists::Location)
        .Field("List", &LevelLists::List);
    Sheet<LevelSettings>(registry, "LevelSettings")
        .Field("LevelDifficulty", &LevelSettings::LevelDifficulty)
        .Field("GoldSeconds", &LevelSettings::GoldSeconds)
        .Field("SilverSeconds", &LevelSettings::SilverSeconds)
        .Field("TotalTime", &LevelSettings::TotalTime)
        .Field("Location", &LevelSettings::Location)
        .Field("LevelNumber", &LevelSettings::LevelNumber);
    Sheet<LifeSettings>(registry, "LifeSettings")
        .Field("MaxLifeCount", &LifeSettings::MaxLifeCount)
        .Field("RestoreTimeInSeconds", &LifeSettings::RestoreTimeInSeconds);
    Sheet<LocationsList>(registry, "LocationsList").Field("Locations", &LocationsList::Locations);
    Sheet<RateGameSettings>(registry, "RateGameSettings")
        .Field("MinLevel", &RateGameSettings::MinLevel)
        .Field("RepeatEveryLevel", &RateGameSettings::RepeatEveryLevel);
    // Conditions holds pointers to the base RewardCondition, so the concrete conditions from
    // RegisterNestedTypes can stand in it. Items holds plain values.
    Sheet<RewardPreset>(registry, "RewardPreset")
        .Field("RewardId", &RewardPreset::RewardId)
        .Field("Conditions", &RewardPreset::Conditions)
        .Field("Items", &RewardPreset::Items);
}

void RegisterObjectRecords(TypeRegistry& registry)
{
    Object<EventDescription>(registry, "EventDescription")
        .Field("EventId", &EventDescription::EventId)
        .Field("ScheduleInfo", &EventDescription::ScheduleInfo)
        .Field("DurationInfo", &EventDescription::DurationInfo)
        .Field("EventKind", &EventDescription::EventKind);
    // Registered without fields because RecordTypes lists it, and every type in that list is
    // registered with the settings store.
    Object<EventInfo>(registry, "EventInfo");
    Object<OfferDescription>(registry, "OfferDescription")
        .Field("OfferId", &OfferDescription::OfferId)
        .Field("ScheduleInfo", &OfferDescription::ScheduleInfo)
        .Field("DurationInfo", &OfferDescription::DurationInfo)
        .Field("RunningConditions", &OfferDescription::RunningConditions)
        .Field("OfferKind", &OfferDescription::OfferKind);
    Object<Price>(registry, "Price")
        .Field("Items", &Price::Items)
        .Field("Type", &Price::Type)
        .Field("Ads", &Price::Ads);
    Object<Reward>(registry, "Reward").Field("Items", &Reward::Items);
    // A slot does not hold its shop item but names it through this reference, so one StoreItem can
    // appear in several slots.
    Object<StoreItemRef>(registry, "StoreItemRef").Field("Id", &StoreItemRef::Id);
    Object<Slot>(registry, "Slot")
        .Field("Item", &Slot::Item)
        .Field("Icon", &Slot::Icon)
        .Field("Conditions", &Slot::Conditions);
    Object<StorePage>(registry, "StorePage").Field("Slots", &StorePage::Slots);
    Object<Store>(registry, "Store").Field("Pages", &Store::Pages);
    // Price and Reward are pointers and may be null; StoreItem::IsFree counts an item without a
    // price as free.
    Object<StoreItem>(registry, "StoreItem")
        .Field("Name", &StoreItem::Name)
        .Field("Price", &StoreItem::Price)
        .Field("Reward", &StoreItem::Reward)
        .Field("Id", &StoreItem::Id);
}

}  // namespace

// The order runs from parts to wholes: enumerations before the fields that use them, bases before
// derived types, and a record used inside another before its holder, as with Slot, StorePage and
// Store.
void RegisterDataTypes(TypeRegistry& registry)
{
    RegisterEnums(registry);
    RegisterNestedTypes(registry);
    // Both bases are registered before the record functions run, since Sheet and Object name them
    // as the base of each record.
    registry.Register<DataObject>("DataObjects.DataObject");
    registry.Register<SheetDataObject>("DataObjects.SheetDataObject").Field("Id", &SheetDataObject::Id);
    RegisterSheetRecords(registry);
    RegisterObjectRecords(registry);
}

}  // namespace Quorvane::DataObjects
