#pragma once

#include <string>
#include <vector>

#include "game/economy/ICoreTimeBoosterController.h"

namespace Quorvane::Testing
{

// The level's timed boosters as a test follows them: each start is logged in order as "Run", the
// booster's name and the seconds asked for.
class RecordingTimeBoosters final : public Services::ICoreTimeBoosterController
{
public:
    std::vector<std::string> Calls;

    void Run(DataObjects::FromBalancy::BoosterType boosterType, float timeout) override
    {
        Calls.push_back("Run " + DataObjects::FromBalancy::ToString(boosterType) + " " +
                        std::to_string(timeout));
    }
};

}  // namespace Quorvane::Testing
