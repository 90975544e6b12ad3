/*
 * Plays queued animations by time in two stages: a call first changes the tracks and records what
 * happened as notices, then Drain hands those notices to the observers. No handler therefore runs
 * while a track is half changed or the track map is being walked. StartNext and EndCurrent switch
 * a track's current entry, while AdvanceEntry moves its time and collects the events and
 * completions it passed. A queued entry gets its start point once it is next in line, because that
 * point depends on the entry before it.
 */
#include "engine/animation/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/TimedEvents.h"
#include "engine/core/Exceptions.h"

namespace Engine::Animation
{

namespace
{

// Negative values and values that are not a number read as 0.
float NonNegative(float value)
{
    // A comparison with NaN is false, so NaN ends as 0 too; std::max(value, 0.0f) would return the
    // NaN.
    return value > 0.0f ? value : 0.0f;
}

}  // namespace

TrackEntry::TrackEntry(ConstructionKey, int trackIndex,
                       std::shared_ptr<const SkeletonAnimationData> animation, bool loop, float delay)
    : _trackIndex(trackIndex)
    , _animation(std::move(animation))
    , _loop(loop)
    , _delay(delay)
{
    // A zero-length animation counts as complete at time 0, so its count starts at 1 and
    // AdvanceEntry reports no completion for it.
    _completionsReported = CompletionsAt(_trackTime);
}

void TrackEntry::SetLoop(bool loop)
{
    _loop = loop;
    // The two modes count differently, so the count is taken afresh. A 2-second one-shot entry at
    // time 5 has 1 completion; made looping it has 2, and without this line the next advance would
    // report the second one late.
    _completionsReported = CompletionsAt(_trackTime);
}

void TrackEntry::SetTrackTime(float seconds)
{
    _trackTime = NonNegative(seconds);
    // Loops skipped by the jump count as reported, and after a jump backwards the replayed loops
    // are reported again. The start point of a queued entry does not move with the jump.
    _completionsReported = CompletionsAt(_trackTime);
}

void TrackEntry::SetTimeScale(float scale)
{
    _timeScale = NonNegative(scale);
}

void TrackEntry::SetMixDuration(float seconds)
{
    _mixDuration = NonNegative(seconds);
}

float TrackEntry::GetAnimationEnd() const
{
    return NonNegative(_animation->Duration);
}

float TrackEntry::GetAnimationTime() const
{
    const float end = GetAnimationEnd();
    if (end <= 0.0f)
    {
        return 0.0f;
    }
    return _loop ? std::fmod(_trackTime, end) : std::min(_trackTime, end);
}

std::int64_t TrackEntry::CompletionsAt(float trackTime) const
{
    const float end = GetAnimationEnd();
    // Five seconds of a 2-second loop give floor(2.5) = 2 completions. A looping entry of zero
    // length falls through to the one-shot rule.
    if (_loop && end > 0.0f)
    {
        // Clamped so that an absurd track time cannot overflow the count.
        return static_cast<std::int64_t>(std::min(std::floor(static_cast<double>(trackTime) / end), 1e15));
    }
    return trackTime >= end ? 1 : 0;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data))
{
    if (_data == nullptr)
    {
        throw ArgumentNullException("data");
    }
}

TrackEntryPtr AnimationState::MakeEntry(int trackIndex, std::string_view animationName, bool loop,
                                        float delay) const
{
    // Callers run these checks before they touch _tracks, so a refused call leaves playback
    // unchanged and adds no empty track.
    if (trackIndex < 0)
    {
        throw ArgumentOutOfRangeException("Track index must not be negative: " + std::to_string(trackIndex));
    }
    const SkeletonAnimationData* animation = _data->FindAnimation(animationName);
    if (animation == nullptr)
    {
        throw ArgumentException("Animation not found: " + std::string(animationName));
    }
    // The animation lives inside the data: the entry's handle shares the data's ownership.
    return std::make_shared<TrackEntry>(TrackEntry::ConstructionKey{}, trackIndex,
                                        std::shared_ptr<const SkeletonAnimationData>(_data, animation), loop,
                                        std::isnan(delay) ? 0.0f : delay);
}

TrackEntryPtr AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop)
{
    TrackEntryPtr entry = MakeEntry(trackIndex, animationName, loop, 0.0f);
    Track& track = _tracks[trackIndex];
    EndCurrent(track);
    track.Queue.clear();
    track.Idle = 0.0f;
    track.Queue.push_back(entry);
    StartNext(track);
    Drain();
    return entry;
}

TrackEntryPtr AnimationState::AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                                           float delay)
{
    TrackEntryPtr entry = MakeEntry(trackIndex, animationName, loop, delay);
    Track& track = _tracks[trackIndex];
    const bool empty = track.Current == nullptr && track.Queue.empty();
    track.Queue.push_back(entry);
    if (empty)
    {
        track.Idle = 0.0f;
        entry->_startAt = NonNegative(entry->_delay);
        if (entry->_startAt <= 0.0f)
        {
            StartNext(track);
            Drain();
        }
    }
    else if (track.Current != nullptr && track.Queue.size() == 1)
    {
        // Only the entry directly behind the current one gets its start point here; one further
        // back gets it from StartNext when its turn comes.
        const TrackEntry& current = *track.Current;
        const float end = current.GetAnimationEnd();
        // A looping entry hands over at the end of the loop it is in now.
        const float handOver =
            current._loop && end > 0.0f ? end * (std::floor(current._trackTime / end) + 1.0f) : end;
        // For a 2-second loop at time 5 the hand-over is 2 * (floor(2.5) + 1) = 6, and a delay of
        // -0.5 makes the start point 5.5. A point behind the current track time makes UpdateTrack
        // switch without advancing the current entry first.
        entry->_startAt = handOver + entry->_delay;
    }
    return entry;
}

TrackEntryPtr AnimationState::GetCurrent(int trackIndex) const
{
    auto found = _tracks.find(trackIndex);
    return found != _tracks.end() ? found->second.Current : nullptr;
}

void AnimationState::ClearTrack(int trackIndex)
{
    auto found = _tracks.find(trackIndex);
    if (found == _tracks.end())
    {
        return;
    }
    EndCurrent(found->second);
    _tracks.erase(found);
    Drain();
}

void AnimationState::ClearTracks()
{
    for (auto& [index, track] : _tracks)
    {
        EndCurrent(track);
    }
    _tracks.clear();
    Drain();
}

void AnimationState::Update(float deltaTime)
{
    const float seconds = NonNegative(deltaTime);
    for (auto& [index, track] : _tracks)
    {
        UpdateTrack(track, seconds);
    }
    // Delivery waits until the loop is done because a handler may add or erase tracks in the map.
    Drain();
}

void AnimationState::UpdateTrack(Track& track, float seconds)
{
    float remaining = seconds;
    while (true)
    {
        if (track.Current == nullptr)
        {
            if (track.Queue.empty())
            {
                return;
            }
            // Idle counts up to the first entry's start point. With 0.3 seconds to wait and 0.5 to
            // spend, the entry starts and receives the other 0.2 on the next pass.
            const float wait = track.Queue.front()->_startAt - track.Idle;
            if (remaining < wait)
            {
                track.Idle += remaining;
                return;
            }
            remaining -= std::max(wait, 0.0f);
            track.Idle = 0.0f;
            StartNext(track);
            continue;
        }
        const TrackEntryPtr entry = track.Current;
        const float scale = entry->_timeScale;
        // An entry held by a time scale of 0 never reaches the hand-over, so its queue waits with
        // it. Returning here also keeps the division by scale below away from zero.
        if (track.Queue.empty() || scale <= 0.0f)
        {
            AdvanceEntry(entry, remaining * scale);
            return;
        }
        const float untilNext = track.Queue.front()->_startAt - entry->_trackTime;
        if (remaining * scale < untilNext)
        {
            AdvanceEntry(entry, remaining * scale);
            return;
        }
        // The distance is negative when the start point already lies behind; the entry then ends
        // where it is instead of moving backwards.
        const float step = std::max(untilNext, 0.0f);
        AdvanceEntry(entry, step);
        // Converts the track time used back into update seconds: at scale 2 with 1 second left and
        // 0.5 to go, the step costs 0.25 and leaves 0.75 for the next entry.
        remaining = std::max(remaining - step / scale, 0.0f);
        EndCurrent(track);
        StartNext(track);
    }
}

void AnimationState::StartNext(Track& track)
{
    // The queue must not be empty, and a current entry must have gone through EndCurrent first or
    // its end would go unreported.
    track.Current = track.Queue.front();
    track.Queue.pop_front();
    Notify(ENotice::Start, track.Current);
    if (!track.Queue.empty())
    {
        // The next one in line follows an entry that starts at time 0, so it hands over at its end
        // (its first loop's end, for a looping entry).
        TrackEntry& next = *track.Queue.front();
        next._startAt = track.Current->GetAnimationEnd() + next._delay;
    }
}

void AnimationState::EndCurrent(Track& track)
{
    if (track.Current != nullptr)
    {
        Notify(ENotice::End, std::exchange(track.Current, nullptr));
    }
}

void AnimationState::AdvanceEntry(const TrackEntryPtr& entry, float trackSeconds)
{
    const float from = entry->_trackTime;
    const float to = from + trackSeconds;
    entry->_trackTime = to;

    struct Passed
    {
        float At;
        const SkeletonEvent* Event;  // null for a completion
    };
    std::vector<Passed> passed;
    const float end = entry->GetAnimationEnd();
    Detail::ForEachPassedEvent(entry->_animation->Events, end, entry->_loop, from, to,
                               [&passed](const SkeletonEvent& event, float at) {
                                   passed.push_back({at, &event});
                               });
    const std::int64_t completions = entry->CompletionsAt(to);
    // After a very long step just the latest loops are reported, at most MaxLoopsPerStep + 1 of
    // them. The older ones still enter the count below, so they do not turn up later.
    const std::int64_t firstNew =
        std::max(entry->_completionsReported + 1, completions - std::int64_t{Detail::MaxLoopsPerStep});
    const bool looping = entry->_loop && end > 0.0f;
    for (std::int64_t completion = firstNew; completion <= completions; ++completion)
    {
        passed.push_back({looping ? static_cast<float>(completion) * end : end, nullptr});
    }
    entry->_completionsReported = std::max(entry->_completionsReported, completions);
    // At one moment a one-shot entry's event at its very end comes before its completion, while a
    // looping entry's completion ends a loop before the event that opens the next one.
    std::stable_sort(passed.begin(), passed.end(),
                     [looping](const Passed& a, const Passed& b)
                     {
                         if (a.At != b.At)
                         {
                             return a.At < b.At;
                         }
                         const bool aFirst = (a.Event == nullptr) == looping;
                         const bool bFirst = (b.Event == nullptr) == looping;
                         return aFirst && !bFirst;
                     });
    for (const Passed& item : passed)
    {
        Notify(item.Event != nullptr ? ENotice::Event : ENotice::Complete, entry, item.Event);
    }
}

void AnimationState::Notify(ENotice kind, TrackEntryPtr entry, const SkeletonEvent* event)
{
    _notices.push_back({kind, std::move(entry), event});
}

void AnimationState::Drain()
{
    // A handler called back into the state. Its notices are already in the list, and the outer
    // loop delivers them after those that were waiting.
    if (_draining)
    {
        return;
    }
    _draining = true;
    try
    {
        // By index: handlers may queue more notices, which this loop then delivers too.
        for (std::size_t i = 0; i < _notices.size(); ++i)
        {
            // Copied because a handler that queues a notice can make the vector reallocate. The
            // copy also holds the entry, whose share of the skeleton data keeps the event pointer
            // valid.
            Notice notice = _notices[i];
            switch (notice.Kind)
            {
                case ENotice::Start:
                    _start.OnNext(notice.Entry);
                    break;
                case ENotice::Complete:
                    _complete.OnNext(notice.Entry);
                    break;
                case ENotice::End:
                    _end.OnNext(notice.Entry);
                    break;
                case ENotice::Event:
                    _event.OnNext({notice.Entry, *notice.Event});
                    break;
            }
        }
    }
    catch (...)
    {
        // A failing handler ends this delivery; what was still waiting is dropped with it.
        _notices.clear();
        // Left set, this flag would make every later Drain return at once. Changes already made to
        // the tracks stay in place.
        _draining = false;
        throw;
    }
    _notices.clear();
    _draining = false;
}

}  // namespace Engine::Animation
