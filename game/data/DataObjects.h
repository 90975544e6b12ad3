#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/ScheduleTypes.h"

namespace Quorvane::Services
{
class RewardCondition;
class StoreCondition;
}  // namespace Quorvane::Services

namespace Quorvane::DataObjects
{

// Base of the records kept as JSON objects (the shop, events, offers). Every subclass is a record
// type of the remote data: its file holds an array of it.
class DataObject
{
public:
    virtual ~DataObject() = default;
};

// Base of the records kept as spreadsheet rows. "Id" is the row's key in the sheet; the game
// never reads it.
class SheetDataObject
{
public:
    virtual ~SheetDataObject() = default;
    std::string Id;
};

}  // namespace Quorvane::DataObjects

// The balance and configuration records, read from the settings data by their member names
// exactly as written here: these names are the settings server's format. Records are created by
// the settings store's reader and shared read-only by every reader.
namespace Quorvane::DataObjects::FromBalancy
{

enum class ItemType
{
    Coin = 0,
    Star = 1,
    ResourceDelivery = 2,
    Speed = 3,
    FreezeTime = 4,
    TumblaTicket = 5,
    CollectionItem = 6,
    SpeedOnLevel = 7,
};

enum class BoosterType
{
    ResourceDelivery = 0,
    Speed = 1,
    FreezeTime = 2,
    SpeedOnLevel = 3,
};

enum class LevelDifficultyType
{
    Easy = 0,
    Medium = 1,
    Hard = 2,
};

enum class PriceType
{
    Soft = 0,  // paid with items
    Hard = 1,  // never free
    Ads = 2,   // paid by watching ads
};

// Names the mini-game kind in the analytics of a filled bar step; no record carries it.
enum class GameEventType
{
    Click = 0,
    StarChest = 1,
    Tumbla = 2,
};

// The member name of the item type; the number in decimal for a value without a member.
std::string ToString(ItemType type);
// The member name of the booster type; the number in decimal for a value without a member.
std::string ToString(BoosterType type);

class AdSettings : public SheetDataObject
{
public:
    std::int32_t InterstitialMinLevel = 0;
};

class AssistSettings : public SheetDataObject
{
public:
    std::int32_t FailCount = 0;
    std::int32_t TimeBonus = 0;
    std::vector<std::string> ObjectNameMask;
};

class Booster : public SheetDataObject
{
public:
    FromBalancy::BoosterType BoosterType = FromBalancy::BoosterType::ResourceDelivery;
    std::int32_t UnlockLevel = 0;
    std::int32_t InitialAmount = 0;
};

class BoosterPriceItem : public SheetDataObject
{
public:
    FromBalancy::BoosterType Type = FromBalancy::BoosterType::ResourceDelivery;
    std::int32_t Price = 0;
    std::int32_t Count = 0;
};

class CoinsEconomy : public SheetDataObject
{
public:
    std::int32_t ExtraTimePrice = 0;
    std::int32_t ExtraTimeSeconds = 0;
    std::int32_t LifeRestorePrice = 0;
};

class GameplaySettings : public SheetDataObject
{
public:
    std::int32_t LevelAdTimeout = 0;
    float WorkerSpeedMultiplier = 0.0f;
};

// An item and how many of it: the pairs of rewards, prices and presets. Constructed empty (a coin,
// count 0); the economy fills both members.
class ItemWithAmount : public SheetDataObject
{
public:
    FromBalancy::ItemType ItemType = FromBalancy::ItemType::Coin;
    std::int32_t Count = 0;

    // "ItemWithAmount[{item type's member name}x{count}]".
    std::string ToString() const;
};

class LevelLists : public SheetDataObject
{
public:
    std::string Location;
    // Scene numbers of the location's levels in play order.
    std::vector<std::int32_t> List;
};

// A level's balance, keyed by location name and scene number.
class LevelSettings : public SheetDataObject
{
public:
    LevelDifficultyType LevelDifficulty = LevelDifficultyType::Easy;
    std::int32_t GoldSeconds = 0;
    std::int32_t SilverSeconds = 0;
    // 0 or less: no time limit.
    std::int32_t TotalTime = 0;
    std::string Location;
    std::int32_t LevelNumber = 0;
};

class LifeSettings : public SheetDataObject
{
public:
    std::int32_t MaxLifeCount = 0;
    std::int32_t RestoreTimeInSeconds = 0;
};

class LocationsList : public SheetDataObject
{
public:
    // Location names in map order.
    std::vector<std::string> Locations;
};

class RateGameSettings : public SheetDataObject
{
public:
    std::int32_t MinLevel = 0;
    std::int32_t RepeatEveryLevel = 0;
};

class RewardPreset : public SheetDataObject
{
public:
    std::string RewardId;
    // All must pass for the preset to apply.
    std::vector<std::shared_ptr<Services::RewardCondition>> Conditions;
    std::vector<ItemWithAmount> Items;
};

// A timed event as the data describes it.
class EventDescription : public DataObject
{
public:
    std::string EventId;
    std::shared_ptr<Services::ScheduleInfo> ScheduleInfo;
    std::shared_ptr<Services::DurationInfo> DurationInfo;
    std::shared_ptr<Services::EventKind> EventKind;

    // A fresh instance at its initial status that shares this description's id, schedule,
    // duration and kind objects.
    std::shared_ptr<Services::GameEventInfo> GetEventInfo() const;
};

// Registered with the other records; nobody reads it.
class EventInfo : public DataObject
{
};

// A timed offer as the data describes it.
class OfferDescription : public DataObject
{
public:
    std::string OfferId;
    std::shared_ptr<Services::ScheduleInfo> ScheduleInfo;
    std::shared_ptr<Services::DurationInfo> DurationInfo;
    // Checked while the offer runs.
    std::vector<std::shared_ptr<Services::ScheduleCondition>> RunningConditions;
    std::shared_ptr<Services::OfferKind> OfferKind;

    // A fresh instance that shares this description's id, schedule, duration, kind and running
    // conditions.
    std::shared_ptr<Services::GameOfferInfo> GetOfferInfo() const;
};

class Price : public DataObject
{
public:
    // What a soft price costs.
    std::vector<ItemWithAmount> Items;
    PriceType Type = PriceType::Soft;
    // Ads to watch for an ads price.
    std::int32_t Ads = 0;

    bool IsSoft() const { return Type == PriceType::Soft; }
    bool IsAdsWatching() const { return Type == PriceType::Ads; }
    // Hard and ads prices are never free; a soft price is free when it lists no items. Throws
    // Engine::ArgumentOutOfRangeException for a type number without a member.
    bool IsFree() const;
};

class Reward : public DataObject
{
public:
    std::vector<ItemWithAmount> Items;
};

class StoreItemRef : public DataObject
{
public:
    // The Id of a StoreItem, compared as exact text.
    std::string Id;
};

class Slot : public DataObject
{
public:
    std::shared_ptr<StoreItemRef> Item;
    std::string Icon;
    std::vector<std::shared_ptr<Services::StoreCondition>> Conditions;
};

class StorePage : public DataObject
{
public:
    std::vector<std::shared_ptr<Slot>> Slots;
};

class Store : public DataObject
{
public:
    std::vector<std::shared_ptr<StorePage>> Pages;
};

class StoreItem : public DataObject
{
public:
    // Localisation entry of the card's title.
    std::string Name;
    std::shared_ptr<FromBalancy::Price> Price;
    // Two or more items make a bundle card.
    std::shared_ptr<FromBalancy::Reward> Reward;
    std::string Id;

    // The shop expects every item to carry a price; an item without one counts as free and needs
    // no ads.
    bool IsFree() const;
    std::int32_t GetRequiredAdsToWatch() const;
};

}  // namespace Quorvane::DataObjects::FromBalancy
