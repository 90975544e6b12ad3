#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DateTime.h"
#include "engine/data/OrderedMap.h"
#include "game/common/LevelReferences.h"
#include "game/data/DataObjects.h"
#include "game/data/ScheduleTypes.h"

// The player's progress inside the save document. Every operation changes the record in memory
// only; the caller asks the save service to write. Lookups of missing entries answer neutral values
// (a new unstored record, Closed, false, none, the minimum date-time) and never fail.
namespace Quorvane::Common
{

// The status of a map location, stored as its number.
enum class LocationStatus
{
    Closed = 0,
    Opened = 1,
    Finished = 2,
};

// The earliest date-time, 0001-01-01T00:00:00Z: the answer for a time never recorded.
Engine::Data::DateTime MinDateTime();

struct SaveLevelData
{
    bool IsCompleted = false;
    std::int32_t FailCount = 0;
    std::int32_t WinCount = 0;
    // The best star count won.
    std::int32_t StarCount = 0;
    // The shortest winning time; 0 until the first win.
    std::int32_t BestTime = 0;
    // The puzzle flag of the latest win.
    bool IsPuzzleCollected = false;
};

// Core levels by save key ("{Location}/{SceneNumber}", so the levels of one scene share one
// record) and the map locations' statuses by location name.
struct LevelData
{
    // How many records are completed; recounted only by LevelWon and ClearLevelProgress.
    std::int32_t PassedLevelCount = 0;
    Engine::Data::OrderedMap<std::string, SaveLevelData> Data;
    Engine::Data::OrderedMap<std::string, LocationStatus> LocationData;

    // A copy of the stored record, or a new zero record that is not stored: changes reach the
    // document through SetData.
    SaveLevelData GetData(const LevelReference& level) const;
    void SetData(const LevelReference& level, SaveLevelData data);
    bool IsLevelPassed(const LevelReference& level) const;
    bool IsLevelPlayed(const LevelReference& level) const;
    // Records a win: completed, one more win, the best stars, the shortest time (the first win's
    // time when none is recorded yet) and this win's puzzle flag; then recounts PassedLevelCount.
    void LevelWon(const LevelReference& level, std::int32_t time, std::int32_t stars, bool isPuzzleCollected);
    // One more failure, creating the record when missing.
    void LevelFail(const LevelReference& level);
    // Forgets the level's record (nothing when it has none) and recounts PassedLevelCount.
    void ClearLevelProgress(const LevelReference& level);
    LocationStatus GetLocationStatus(const std::string& location) const;
    void SetLocationStatus(const std::string& location, LocationStatus status);

private:
    void RecountPassedLevels();
};

struct SaveMetaLevelData
{
    bool IsCompleted = false;
    std::int32_t FailCount = 0;
    std::int32_t WinCount = 0;
};

// Meta levels by save key "META/{LevelNumber}"; the operations behave as LevelData's.
struct MetaLevelData
{
    std::int32_t PassedLevelCount = 0;
    Engine::Data::OrderedMap<std::string, SaveMetaLevelData> Data;

    SaveMetaLevelData GetData(const MetaLevelReference& level) const;
    void SetData(const MetaLevelReference& level, SaveMetaLevelData data);
    bool IsLevelPassed(const MetaLevelReference& level) const;
    bool IsLevelPlayed(const MetaLevelReference& level) const;
    // Completed, one more win, then PassedLevelCount recounted.
    void LevelWon(const MetaLevelReference& level);
    void LevelFail(const MetaLevelReference& level);
};

// The level a story dialogue belongs to: a location and a scene number, whatever the level number.
struct MainLevelReference
{
    std::string Location;
    std::int32_t SceneNumber = 0;

    // "{Location}_{SceneNumber}".
    std::string ToSaveString() const;
};

// The story dialogues already shown, by MainLevelReference::ToSaveString; values are always true.
struct DialogueData
{
    Engine::Data::OrderedMap<std::string, bool> AfterLevelViewed;
    Engine::Data::OrderedMap<std::string, bool> BeforeLevelViewed;

    bool IsViewedBeforeLevel(const MainLevelReference& reference) const;
    bool IsViewedAfterLevel(const MainLevelReference& reference) const;
    // Each throws Engine::DuplicateKeyException, changing nothing, when the dialogue is already
    // marked: callers ask IsViewed… first.
    void SetViewedBeforeLevel(const MainLevelReference& reference);
    void SetViewedAfterLevel(const MainLevelReference& reference);
};

// The saved instances of the timed events. The events area adds instances to Events directly.
struct EventsData
{
    Engine::Data::OrderedMap<std::string, std::shared_ptr<Services::GameEventInfo>> Events;
    Engine::Data::OrderedMap<std::string, bool> CompletedEvents;
    Engine::Data::OrderedMap<std::string, Engine::Data::DateTime> EventGroupFinishTimes;

    bool HasEvent(const std::string& eventId) const;
    // The stored instance, or null.
    std::shared_ptr<Services::GameEventInfo> GetEventInfo(const std::string& id) const;
    void MarkAsCompleted(const std::string& eventId);
    bool IsCompleted(const std::string& eventId) const;
    void SetLastEventFromScheduleGroupTime(const std::string& scheduleGroup, Engine::Data::DateTime dateTime);
    // The stored time, or MinDateTime().
    Engine::Data::DateTime GetLastEventFromScheduleGroupTime(const std::string& scheduleGroup) const;
};

// The saved instances of the timed offers, as EventsData, with the time each offer was last shown.
struct OffersData
{
    Engine::Data::OrderedMap<std::string, std::shared_ptr<Services::GameOfferInfo>> Offers;
    Engine::Data::OrderedMap<std::string, bool> CompletedOffers;
    Engine::Data::OrderedMap<std::string, Engine::Data::DateTime> OfferGroupFinishTimes;
    Engine::Data::OrderedMap<std::string, Engine::Data::DateTime> OfferShowTimes;

    bool HasOffer(const std::string& offerId) const;
    std::shared_ptr<Services::GameOfferInfo> GetOfferInfo(const std::string& id) const;
    void MarkAsCompleted(const std::string& offerId);
    bool IsCompleted(const std::string& offerId) const;
    void SetLastOfferFromScheduleGroupTime(const std::string& scheduleGroup, Engine::Data::DateTime dateTime);
    Engine::Data::DateTime GetLastOfferFromScheduleGroupTime(const std::string& scheduleGroup) const;
    void SetLastOfferShowTime(const std::string& offerId, Engine::Data::DateTime dateTime);
    // The stored time, or MinDateTime() for an offer never shown.
    Engine::Data::DateTime GetLastOfferShowTime(const std::string& offerId) const;
};

// A reward granted but not shown yet. Items with the same Skin are shown together as one pack.
struct QueuedRewardItem
{
    DataObjects::FromBalancy::ItemType ItemId = DataObjects::FromBalancy::ItemType::Coin;
    std::int32_t Count = 0;
    std::int32_t Skin = 0;
};

// Rewards waiting to be shown, oldest first. Items are compared by identity: the reward service
// removes exactly the objects GetPack handed it.
struct QueuedRewardData
{
    std::vector<std::shared_ptr<QueuedRewardItem>> QueuedRewards;

    void PushReward(std::shared_ptr<QueuedRewardItem> item);
    // Null entries of a damaged save count as no rewards, so a loop over the packs ends.
    bool HasRewards() const;
    // Every queued item with the oldest item's Skin, in queue order; empty for an empty queue.
    std::vector<std::shared_ptr<QueuedRewardItem>> GetPack() const;
    // Removes, for each given item, the first queued element that is that very object; an item
    // equal in values but not queued removes nothing.
    void RemoveRewards(const std::vector<std::shared_ptr<QueuedRewardItem>>& items);
};

}  // namespace Quorvane::Common
