#pragma once

#include <string>
#include <vector>

#include "game/economy/ICoreGameBoosterHandlerService.h"
#include "tests/game/fakes/ScriptedAnswer.h"

namespace Quorvane::Testing
{

// The level's booster effects as a test follows them: each applied effect is logged in order as
// "ApplyBoosterEffect" and the booster's name.
class RecordingBoosterEffects final : public Services::ICoreGameBoosterHandlerService
{
public:
    std::vector<std::string> Calls;

    void ApplyBoosterEffect(DataObjects::FromBalancy::BoosterType boosterType) override
    {
        Calls.push_back("ApplyBoosterEffect " + DataObjects::FromBalancy::ToString(boosterType));
    }
};

}  // namespace Quorvane::Testing
