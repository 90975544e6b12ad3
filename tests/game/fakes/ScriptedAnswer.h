#pragma once

#include "engine/tasks/LoopAwaitables.h"
#include "engine/tasks/Task.h"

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

}  // namespace Quorvane::Testing
