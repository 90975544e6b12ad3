#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/OrderedMap.h"
#include "game/data/DataObjects.h"

namespace Quorvane::Common
{

using DataObjects::FromBalancy::BoosterType;
using DataObjects::FromBalancy::ItemType;

// The player's lives. The life service owns the meaning of the times (trusted Unix seconds) and
// changes them; the document only keeps them.
struct LifeData
{
    std::int32_t LifeCount = 5;
    std::int64_t NextRestoreTime = 0;
    // Kept and read back; nothing in the game uses it.
    std::int64_t UnlimitedFinishTime = 0;
    // A level in progress holds one life until it ends.
    bool LifeReserved = false;
    std::int64_t LifeReservedTime = 0;
};

// The sound and music switches of the settings window.
struct GameSettings
{
    bool SoundEnabled = true;
    bool MusicEnabled = true;
};

struct SocialData
{
    // Once set, the rate prompt never shows again.
    bool IsGameRated = false;
};

// Things the game does once per save ("first_interaction", "tumbla_first_open", one hint per
// booster type and so on). A name present in Flags has been tried; its value is always true.
struct OneTimeFlags
{
    Engine::Data::OrderedMap<std::string, bool> Flags;

    // True the first time `id` is tried, which records it; false ever after. Changes the document in
    // memory only: the caller asks the save service to write.
    bool Try(const std::string& id);
};

// Attribution data kept and read back; nothing in the game reads or changes it.
struct AppsflyerConversionData
{
    Engine::Data::OrderedMap<std::string, std::string> Data;
};

struct PlayerInfo
{
    bool IsPaying = false;
    // "yyyy-MM-dd" of the first launch in UTC, written once by the analytics; none until then.
    std::optional<std::string> InstallDateUTC;
    AppsflyerConversionData AppsFlyerConversionData;
};

// When the timed booster of one type runs out, in trusted Unix seconds; 0 when none runs.
struct BoosterFinishInfo
{
    std::int64_t FinishTime = 0;
    BoosterType Type = BoosterType::ResourceDelivery;
};

// The finish times of the timed boosters, one entry per type that has been asked about.
struct BoosterData
{
    std::vector<BoosterFinishInfo> Boosters;

    // The finish time of the type's entry. Asking about a type without an entry appends one
    // {0, type} and answers 0, so reading adds to the document.
    std::int64_t GetBoosterFinishTime(BoosterType boosterType);
    // Sets the finish time of the type's entry, appending the entry first when there is none.
    void SetBoosterTime(BoosterType boosterType, std::int64_t time);

private:
    BoosterFinishInfo& FindOrAdd(BoosterType boosterType);
};

}  // namespace Quorvane::Common
