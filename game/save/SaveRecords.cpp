/*
 * Handles the one-time flags and the booster finish times, adding an entry the first time a name
 * or type is asked about.
 */
#include "game/save/SaveRecords.h"

#include <algorithm>

namespace Quorvane::Common
{

bool OneTimeFlags::Try(const std::string& id)
{
    if (Flags.Contains(id))
    {
        return false;
    }
    Flags.Set(id, true);
    return true;
}

std::int64_t BoosterData::GetBoosterFinishTime(BoosterType boosterType)
{
    return FindOrAdd(boosterType).FinishTime;
}

void BoosterData::SetBoosterTime(BoosterType boosterType, std::int64_t time)
{
    FindOrAdd(boosterType).FinishTime = time;
}

// The reference points into the Boosters vector, so use it at once: appending another type may
// move the elements.
BoosterFinishInfo& BoosterData::FindOrAdd(BoosterType boosterType)
{
    const auto found = std::find_if(Boosters.begin(), Boosters.end(),
                                    [&](const BoosterFinishInfo& info) { return info.Type == boosterType; });
    if (found != Boosters.end())
    {
        return *found;
    }
    return Boosters.emplace_back(BoosterFinishInfo{0, boosterType});
}

}  // namespace Quorvane::Common
