#pragma once

#include <string>
#include <vector>

#include "game/economy/ILevelRewardService.h"
#include "tests/game/fakes/ScriptedAnswer.h"

namespace Quorvane::Testing
{

// The level reward as a test scripts it: every level pays Reward; each request is logged as
// "GetRewards" and the level's ToString.
class RecordingLevelRewardService final : public Services::ILevelRewardService
{
public:
    RewardWithMultiplier Reward;
    EAnswer When = EAnswer::AtOnce;
    std::vector<std::string> Calls;

    Engine::Task<RewardWithMultiplier> GetRewards(Common::LevelReference level,
                                                  Engine::CancellationToken) override
    {
        Calls.push_back("GetRewards " + level.ToString());
        return Answer(Reward, When);
    }
};

}  // namespace Quorvane::Testing
