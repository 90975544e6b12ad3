/*
 * Keeps the player's progress as records in ordered maps, keyed by text made from a level,
 * dialogue, event or offer. Reads of values go through ValueOr, which answers with a fallback when
 * the key is missing, so a read leaves the maps unchanged. A level result follows one path: copy
 * the record, change the copy, store it back and, after a win, count the completed records again.
 * Events, offers and dialogues are marked by the mere presence of a key. Queued rewards are handed
 * out by GetPack, which leaves them in the queue until RemoveRewards is called.
 */
#include "game/save/ProgressRecords.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Exceptions.h"
#include "framework/logging/Log.h"

namespace Quorvane::Common
{

namespace
{

// Counts afresh from the stored records instead of adjusting a counter, so a repeated win counts
// once: with two completed records and one failed, winning a completed level again still gives 2.
template <class Map>
int CountCompleted(const Map& records)
{
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [](const auto& entry) { return entry.second.IsCompleted; }));
}

// The result is a copy, so changing a returned record leaves the map as it was; a copied shared
// pointer, however, still refers to the stored object. The fallback is built before the lookup,
// whether it is needed or not.
template <class V>
V ValueOr(const Engine::Data::OrderedMap<std::string, V>& map, const std::string& key, V fallback)
{
    const V* value = map.Find(key);
    return value != nullptr ? *value : fallback;
}

void AddViewed(Engine::Data::OrderedMap<std::string, bool>& viewed, const MainLevelReference& reference)
{
    // Add refuses a key that is already there, unlike the Set used for completed events and
    // offers.
    viewed.Add(reference.ToSaveString(), true);
}

}  // namespace

Engine::Data::DateTime MinDateTime()
{
    return Engine::Data::DateTime::FromUtc(1, 1, 1);
}

SaveLevelData LevelData::GetData(const LevelReference& level) const
{
    return ValueOr(Data, level.GetKeyForSaveData(), SaveLevelData{});
}

void LevelData::SetData(const LevelReference& level, SaveLevelData data)
{
    Data.Set(level.GetKeyForSaveData(), data);
}

bool LevelData::IsLevelPassed(const LevelReference& level) const
{
    const SaveLevelData* record = Data.Find(level.GetKeyForSaveData());
    return record != nullptr && record->IsCompleted;
}

// A failure stores a record too, so a level lost but never won is played and not passed.
bool LevelData::IsLevelPlayed(const LevelReference& level) const
{
    return Data.Contains(level.GetKeyForSaveData());
}

// Wins with times 40, 55 and 32 leave BestTime at 40, 40 and then 32.
void LevelData::LevelWon(const LevelReference& level, std::int32_t time, std::int32_t stars,
                         bool isPuzzleCollected)
{
    Logging::Log::Info("Set level won: " + level.ToString());
    SaveLevelData record = GetData(level);
    record.IsCompleted = true;
    ++record.WinCount;
    // A worse replay can't lower the result: a stored 3 with 2 stars now stays 3.
    record.StarCount = std::max(record.StarCount, stars);
    // 0 means no time yet: taking the smaller of it would keep 0 for ever.
    record.BestTime = record.BestTime == 0 ? time : std::min(record.BestTime, time);
    record.IsPuzzleCollected = isPuzzleCollected;
    SetData(level, record);
    // Has to follow SetData, because the count reads the stored records and not the local copy.
    RecountPassedLevels();
}

// IsCompleted is left alone, so a level won earlier stays passed after a failure and
// PassedLevelCount needs no recount.
void LevelData::LevelFail(const LevelReference& level)
{
    SaveLevelData record = GetData(level);
    ++record.FailCount;
    SetData(level, record);
}

void LevelData::ClearLevelProgress(const LevelReference& level)
{
    Data.Erase(level.GetKeyForSaveData());
    // Counting before the erase would still include the record being dropped.
    RecountPassedLevels();
}

LocationStatus LevelData::GetLocationStatus(const std::string& location) const
{
    return ValueOr(LocationData, location, LocationStatus::Closed);
}

void LevelData::SetLocationStatus(const std::string& location, LocationStatus status)
{
    LocationData.Set(location, status);
}

void LevelData::RecountPassedLevels()
{
    PassedLevelCount = CountCompleted(Data);
}

SaveMetaLevelData MetaLevelData::GetData(const MetaLevelReference& level) const
{
    return ValueOr(Data, level.GetKeyForSaveData(), SaveMetaLevelData{});
}

void MetaLevelData::SetData(const MetaLevelReference& level, SaveMetaLevelData data)
{
    Data.Set(level.GetKeyForSaveData(), data);
}

bool MetaLevelData::IsLevelPassed(const MetaLevelReference& level) const
{
    const SaveMetaLevelData* record = Data.Find(level.GetKeyForSaveData());
    return record != nullptr && record->IsCompleted;
}

bool MetaLevelData::IsLevelPlayed(const MetaLevelReference& level) const
{
    return Data.Contains(level.GetKeyForSaveData());
}

void MetaLevelData::LevelWon(const MetaLevelReference& level)
{
    Logging::Log::Info("Set level won: " + level.ToString());
    SaveMetaLevelData record = GetData(level);
    record.IsCompleted = true;
    ++record.WinCount;
    SetData(level, record);
    PassedLevelCount = CountCompleted(Data);
}

void MetaLevelData::LevelFail(const MetaLevelReference& level)
{
    SaveMetaLevelData record = GetData(level);
    ++record.FailCount;
    SetData(level, record);
}

// These keys are part of the saved dialogue maps, so another format would make dialogues already
// viewed look new. Location "Forest" with scene 3 gives "Forest_3".
std::string MainLevelReference::ToSaveString() const
{
    return Location + "_" + std::to_string(SceneNumber);
}

bool DialogueData::IsViewedBeforeLevel(const MainLevelReference& reference) const
{
    return BeforeLevelViewed.Contains(reference.ToSaveString());
}

bool DialogueData::IsViewedAfterLevel(const MainLevelReference& reference) const
{
    return AfterLevelViewed.Contains(reference.ToSaveString());
}

void DialogueData::SetViewedBeforeLevel(const MainLevelReference& reference)
{
    AddViewed(BeforeLevelViewed, reference);
}

void DialogueData::SetViewedAfterLevel(const MainLevelReference& reference)
{
    AddViewed(AfterLevelViewed, reference);
}

bool EventsData::HasEvent(const std::string& eventId) const
{
    return Events.Contains(eventId);
}

// The returned pointer shares the stored instance, so changes made through it reach the document
// without a setter.
std::shared_ptr<Services::GameEventInfo> EventsData::GetEventInfo(const std::string& id) const
{
    return ValueOr(Events, id, std::shared_ptr<Services::GameEventInfo>());
}

void EventsData::MarkAsCompleted(const std::string& eventId)
{
    CompletedEvents.Set(eventId, true);
}

// Tests for the key and ignores the stored bool: setting an entry to false would not undo the
// completion.
bool EventsData::IsCompleted(const std::string& eventId) const
{
    return CompletedEvents.Contains(eventId);
}

void EventsData::SetLastEventFromScheduleGroupTime(const std::string& scheduleGroup,
                                                   Engine::Data::DateTime dateTime)
{
    EventGroupFinishTimes.Set(scheduleGroup, dateTime);
}

Engine::Data::DateTime EventsData::GetLastEventFromScheduleGroupTime(const std::string& scheduleGroup) const
{
    return ValueOr(EventGroupFinishTimes, scheduleGroup, MinDateTime());
}

bool OffersData::HasOffer(const std::string& offerId) const
{
    return Offers.Contains(offerId);
}

std::shared_ptr<Services::GameOfferInfo> OffersData::GetOfferInfo(const std::string& id) const
{
    return ValueOr(Offers, id, std::shared_ptr<Services::GameOfferInfo>());
}

void OffersData::MarkAsCompleted(const std::string& offerId)
{
    CompletedOffers.Set(offerId, true);
}

bool OffersData::IsCompleted(const std::string& offerId) const
{
    return CompletedOffers.Contains(offerId);
}

void OffersData::SetLastOfferFromScheduleGroupTime(const std::string& scheduleGroup,
                                                   Engine::Data::DateTime dateTime)
{
    OfferGroupFinishTimes.Set(scheduleGroup, dateTime);
}

Engine::Data::DateTime OffersData::GetLastOfferFromScheduleGroupTime(const std::string& scheduleGroup) const
{
    return ValueOr(OfferGroupFinishTimes, scheduleGroup, MinDateTime());
}

void OffersData::SetLastOfferShowTime(const std::string& offerId, Engine::Data::DateTime dateTime)
{
    OfferShowTimes.Set(offerId, dateTime);
}

Engine::Data::DateTime OffersData::GetLastOfferShowTime(const std::string& offerId) const
{
    return ValueOr(OfferShowTimes, offerId, MinDateTime());
}

// Appending keeps the oldest item in front, which GetPack relies on to choose the next pack.
void QueuedRewardData::PushReward(std::shared_ptr<QueuedRewardItem> item)
{
    QueuedRewards.push_back(std::move(item));
}

bool QueuedRewardData::HasRewards() const
{
    return std::any_of(QueuedRewards.begin(), QueuedRewards.end(),
                       [](const auto& item) { return item != nullptr; });
}

std::vector<std::shared_ptr<QueuedRewardItem>> QueuedRewardData::GetPack() const
{
    std::vector<std::shared_ptr<QueuedRewardItem>> pack;
    // A stored queue may hold null entries (a hand-edited or damaged save): they are no rewards.
    const auto first = std::find_if(QueuedRewards.begin(), QueuedRewards.end(),
                                    [](const auto& item) { return item != nullptr; });
    if (first == QueuedRewards.end())
    {
        return pack;
    }
    // The oldest real item picks the pack. With skins 2, 5, 2 the pack holds the first and third
    // items; once they are removed, the next pack is the item with skin 5.
    const std::int32_t skin = (*first)->Skin;
    std::copy_if(first, QueuedRewards.end(), std::back_inserter(pack),
                 [&](const auto& item) { return item != nullptr && item->Skin == skin; });
    return pack;
}

void QueuedRewardData::RemoveRewards(const std::vector<std::shared_ptr<QueuedRewardItem>>& items)
{
    // The search starts again for each item because an erase invalidates iterators into the
    // vector. For the same reason the argument must not be QueuedRewards itself.
    for (const auto& item : items)
    {
        const auto found = std::find(QueuedRewards.begin(), QueuedRewards.end(), item);
        if (found != QueuedRewards.end())
        {
            QueuedRewards.erase(found);
        }
    }
}

}  // namespace Quorvane::Common
