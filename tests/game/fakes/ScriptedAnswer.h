#pragma once

#include <string>

#include "engine/tasks/LoopAwaitables.h"
#include "engine/tasks/Task.h"
#include "game/data/DataObjects.h"

namespace Quorvane::Testing
{

// How a fake answers a call that returns a task: at once, or on the next frame, as a service
// whose answer waits for data or the network does.
enum class EAnswer
{
    AtOnce,
    NextFrame,
};

template <class T>
Engine::Task<T> Answer(T value, EAnswer when)
{
    if (when == EAnswer::NextFrame)
    {
        co_await Engine::NextFrame();
    }
    co_return value;
}

inline Engine::Task<void> Answer(EAnswer when)
{
    if (when == EAnswer::NextFrame)
    {
        co_await Engine::NextFrame();
    }
}

// The booster's member name, for call logs.
inline std::string BoosterName(DataObjects::FromBalancy::BoosterType boosterType)
{
    using DataObjects::FromBalancy::BoosterType;
    switch (boosterType)
    {
        case BoosterType::ResourceDelivery:
            return "ResourceDelivery";
        case BoosterType::Speed:
            return "Speed";
        case BoosterType::FreezeTime:
            return "FreezeTime";
        case BoosterType::SpeedOnLevel:
            return "SpeedOnLevel";
    }
    return std::to_string(static_cast<int>(boosterType));
}

}  // namespace Quorvane::Testing
