#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Engine::Animation::Detail
{

// A step longer than this many loops reports the events of its last loops only.
constexpr int MaxLoopsPerStep = 100;

// Calls visit(event, time) for every event that playback passes when it moves from `from` to `to`
// seconds since the clip started, in time order (events at one time in list order); `time` counts
// from the clip's start, loops included. `Event` has a float `Time` in seconds into the clip.
//
// A one-shot clip (or one without length) passes each event in [from, to) once, and an event at
// the very end when playback reaches the end; later playback holds the end and passes nothing. A
// looping clip passes the events in [0, duration) again in every loop.
template <class Event, class Visit>
void ForEachPassedEvent(const std::vector<Event>& events, float duration, bool loop, float from, float to,
                        Visit&& visit)
{
    if (events.empty() || !(to > from))
    {
        return;
    }
    std::vector<std::pair<float, const Event*>> passed;
    if (!loop || !(duration > 0.0f))
    {
        for (const Event& event : events)
        {
            const float t = event.Time;
            if ((t >= from && t < to && t < duration) || (t == duration && from < duration && to >= duration))
            {
                passed.emplace_back(t, &event);
            }
        }
    }
    else
    {
        const double last = std::floor(static_cast<double>(to) / duration);
        const double first =
            std::max(std::floor(static_cast<double>(from) / duration), last - MaxLoopsPerStep);
        for (double cycle = first; cycle <= last; cycle += 1.0)
        {
            for (const Event& event : events)
            {
                if (event.Time < 0.0f || event.Time >= duration)
                {
                    continue;
                }
                const auto at = static_cast<float>(cycle * duration + event.Time);
                if (at >= from && at < to)
                {
                    passed.emplace_back(at, &event);
                }
            }
        }
    }
    std::stable_sort(passed.begin(), passed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [at, event] : passed)
    {
        visit(*event, at);
    }
}

}  // namespace Engine::Animation::Detail
