/*
 * Turns each analytics call into one line of text and appends it to a shared list, so a test can
 * compare whole lines and their order. The private helpers give times, booster lists and the
 * extra-time flag the same form in each line that has them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/integrations/IGameAnalyticsService.h"
#include "tests/game/fakes/ScriptedAnswer.h"

namespace Quorvane::Testing
{

// The analytics calls as a test reads them: one line per call, in order, with the call's name
// and its arguments ("LevelLost forest/1 => 0 [Speed] extra=1"; times in whole seconds).
class RecordingGameAnalytics final : public Services::IGameAnalyticsService
{
public:
    std::vector<std::string> Calls;

    // The three times are joined as original/total/rest: 90.9, 60 and 30.5 seconds give
    // "90/60/30".
    void LevelComplete(const Common::LevelReference& level, std::int32_t stars, float originalTimeInSeconds,
                       float totalTimeInSeconds, float restTimeInSeconds,
                       const std::vector<BoosterType>& usedBoosters, bool isExtraTimeUsed) override
    {
        Calls.push_back("LevelComplete " + level.ToString() + " stars=" + std::to_string(stars) + " " +
                        Seconds(originalTimeInSeconds) + "/" + Seconds(totalTimeInSeconds) + "/" +
                        Seconds(restTimeInSeconds) + " " + Boosters(usedBoosters) + Extra(isExtraTimeUsed));
    }
    void LevelLost(const Common::LevelReference& level, const std::vector<BoosterType>& usedBoosters,
                   bool isExtraTimeUsed) override
    {
        Calls.push_back("LevelLost " + level.ToString() + " " + Boosters(usedBoosters) +
                        Extra(isExtraTimeUsed));
    }
    void LostLife(const Common::LevelReference& level) override
    {
        Calls.push_back("LostLife " + level.ToString());
    }
    // Laid out as LevelComplete without the stars, so the times and boosters read the same in
    // both.
    void LevelQuit(const Common::LevelReference& level, float originalTimeInSeconds, float totalTimeInSeconds,
                   float restTimeInSeconds, const std::vector<BoosterType>& usedBoosters,
                   bool isExtraTimeUsed) override
    {
        Calls.push_back("LevelQuit " + level.ToString() + " " + Seconds(originalTimeInSeconds) + "/" +
                        Seconds(totalTimeInSeconds) + "/" + Seconds(restTimeInSeconds) + " " +
                        Boosters(usedBoosters) + Extra(isExtraTimeUsed));
    }
    void RequestAdditionalTime(const Common::LevelReference& level, std::int32_t showCount,
                               const std::vector<BoosterType>& usedBoosters) override
    {
        Calls.push_back("RequestAdditionalTime " + level.ToString() + " shown=" + std::to_string(showCount) +
                        " " + Boosters(usedBoosters));
    }
    void AddAdditionalTime(const Common::LevelReference& level, std::int32_t showCount) override
    {
        Calls.push_back("AddAdditionalTime " + level.ToString() + " shown=" + std::to_string(showCount));
    }
    void NoLifes(const Common::LevelReference& level) override
    {
        Calls.push_back("NoLifes " + level.ToString());
    }
    // The two numbers carry no labels: the count comes first, then the total price.
    void LifeRestoreCoins(std::int32_t count, std::int32_t totalPrice) override
    {
        Calls.push_back("LifeRestoreCoins " + std::to_string(count) + " " + std::to_string(totalPrice));
    }
    void LifeRestoreAds() override { Calls.push_back("LifeRestoreAds"); }
    void BuyBooster(BoosterType boosterType, std::int32_t itemCount, std::int32_t price) override
    {
        Calls.push_back("BuyBooster " + DataObjects::FromBalancy::ToString(boosterType) + " " +
                        std::to_string(itemCount) + " " + std::to_string(price));
    }
    void UpdateLatestPassedLevel() override { Calls.push_back("UpdateLatestPassedLevel"); }

private:
    // The cast cuts the fraction off and does not round, so 59.9 gives "59". The value must fit a
    // 32-bit integer, as the conversion is undefined beyond that.
    static std::string Seconds(float seconds) { return std::to_string(static_cast<std::int32_t>(seconds)); }
    // The leading space belongs to the text, so callers append it without a separator.
    static std::string Extra(bool isExtraTimeUsed) { return isExtraTimeUsed ? " extra=1" : " extra=0"; }
    // Keeps the caller's order and any duplicates; an empty list gives "[]".
    static std::string Boosters(const std::vector<BoosterType>& boosters)
    {
        std::string text = "[";
        for (const BoosterType booster : boosters)
        {
            // Only the opening bracket is there before the first name, so a size above 1 means a
            // name came before and a comma is due: two boosters give "[", then the first name,
            // then "," and the second.
            text += (text.size() > 1 ? "," : "") + DataObjects::FromBalancy::ToString(booster);
        }
        return text + "]";
    }
};

}  // namespace Quorvane::Testing
