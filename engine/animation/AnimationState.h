#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/SkeletonData.h"
#include "engine/streams/Subject.h"

namespace Engine::Animation
{

// One animation played on a track of an AnimationState. Handed out as a shared TrackEntryPtr: a
// caller may keep it and poll it after the track moved on; it then reads the values it had when
// it ended. Main thread only.
class TrackEntry
{
public:
    // Only AnimationState makes entries; the key keeps the constructor usable by make_shared.
    class ConstructionKey
    {
        ConstructionKey() = default;
        friend class AnimationState;
    };
    TrackEntry(ConstructionKey, int trackIndex, std::shared_ptr<const SkeletonAnimationData> animation,
               bool loop, float delay);
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    int GetTrackIndex() const { return _trackIndex; }
    const SkeletonAnimationData& GetAnimation() const { return *_animation; }
    const std::string& GetAnimationName() const { return _animation->Name; }

    // A looping entry plays its animation over and over; a one-shot entry holds its last pose once
    // it completed, and stays current until something replaces or clears it.
    bool GetLoop() const { return _loop; }
    void SetLoop(bool loop);

    // Seconds the entry waits, as asked of AddAnimation.
    float GetDelay() const { return _delay; }

    // Seconds the entry has played, scaled by its time scale. Setting it moves playback there
    // without delivering the events or completions in between; negative values and values that
    // are not a number read as 0.
    float GetTrackTime() const { return _trackTime; }
    void SetTrackTime(float seconds);

    // Multiplies the time the track hands the entry; 0 holds it. Negative values and values that
    // are not a number read as 0.
    float GetTimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);

    // Seconds a renderer would blend into this entry from the one before. The headless runtime
    // switches at once and only keeps the value. Negative values read as 0.
    float GetMixDuration() const { return _mixDuration; }
    void SetMixDuration(float seconds);

    // The stretch of the animation the entry plays: from its start to its end (its duration).
    float GetAnimationStart() const { return 0.0f; }
    float GetAnimationEnd() const;
    // Where in the animation the pose is: the track time, wrapped for a looping entry and held at
    // the end for a one-shot one.
    float GetAnimationTime() const;

    // True once the track time reached the animation's end (for a looping entry: once its first
    // loop ended).
    bool IsComplete() const { return _trackTime >= GetAnimationEnd(); }

private:
    friend class AnimationState;

    // How many completions the entry has at `trackTime`: its loops so far, or 0 or 1.
    std::int64_t CompletionsAt(float trackTime) const;

    int _trackIndex;
    std::shared_ptr<const SkeletonAnimationData> _animation;
    bool _loop;
    float _delay;
    float _trackTime = 0.0f;
    float _timeScale = 1.0f;
    float _mixDuration = 0.0f;
    std::int64_t _completionsReported = 0;
    // While queued: the point the entry starts at, in the track time of the entry before it (or in
    // seconds of waiting on an empty track).
    float _startAt = 0.0f;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

// An event an animation fired, with the entry that played it.
struct TrackEntryEvent
{
    TrackEntryPtr Entry;
    SkeletonEvent Event;
};

// Plays animations of one SkeletonData on numbered tracks, headless. Time advances only through
// Update, by the seconds given (the skeleton component passes the frame's delta times its time
// scale); each entry's track time moves by that times its own time scale.
//
// Queueing: AddAnimation appends to a track's queue. A queued entry starts once the entry before
// it completes plus the queued entry's delay: for a one-shot entry when its track time reaches its
// animation's end, for a looping one at the end of the loop it is in when the queued entry comes
// next in line; a negative delay starts it that much earlier. On an empty track an added entry
// starts after `delay` seconds. Time left over in an update after a switch goes to the new entry.
//
// Notifications go out in the order things happened: for each track in index order, an entry's
// events and completions in time order, then its end, then the next entry's start. They are
// delivered after the call that caused them (Update, SetAnimation, AddAnimation, ClearTrack,
// ClearTracks) finished its changes, so a handler may call back into the state; what a handler
// causes is delivered after the notifications already waiting.
class AnimationState
{
public:
    // Null data is an ArgumentNullException.
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& GetData() const { return *_data; }

    // Replaces what the track plays with `animationName` at once: the current entry ends, the
    // queued ones are dropped without notifications, and the new entry starts. An unknown name is
    // an ArgumentException ("Animation not found: ..."), a negative track an
    // ArgumentOutOfRangeException.
    TrackEntryPtr SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    // Queues `animationName` after what the track plays or has queued (see the class comment).
    // Errors as SetAnimation; a delay that is not a number reads as 0.
    TrackEntryPtr AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay);
    // The entry the track plays now, or null.
    TrackEntryPtr GetCurrent(int trackIndex) const;

    // The current entry ends and the queue is dropped.
    void ClearTrack(int trackIndex);
    void ClearTracks();

    // Advances every track by `deltaTime` seconds; negative values and values that are not a
    // number count as 0, which still starts entries that are due.
    void Update(float deltaTime);

    // An entry became current on any track.
    const IObservable<TrackEntryPtr>& OnStart() const { return _start; }
    // An entry reached its animation's end (every loop, for a looping entry).
    const IObservable<TrackEntryPtr>& OnComplete() const { return _complete; }
    // An entry stopped being current: replaced, cleared, or followed by the next queued entry.
    const IObservable<TrackEntryPtr>& OnEnd() const { return _end; }
    const IObservable<TrackEntryEvent>& OnEvent() const { return _event; }

private:
    enum class ENotice
    {
        Start,
        Complete,
        End,
        Event,
    };

    struct Notice
    {
        ENotice Kind;
        TrackEntryPtr Entry;
        const SkeletonEvent* Event;
    };

    struct Track
    {
        TrackEntryPtr Current;
        std::deque<TrackEntryPtr> Queue;
        // Seconds an empty track has waited for its first queued entry.
        float Idle = 0.0f;
    };

    TrackEntryPtr MakeEntry(int trackIndex, std::string_view animationName, bool loop, float delay) const;
    void UpdateTrack(Track& track, float seconds);
    void StartNext(Track& track);
    void EndCurrent(Track& track);
    void AdvanceEntry(const TrackEntryPtr& entry, float trackSeconds);
    void Notify(ENotice kind, TrackEntryPtr entry, const SkeletonEvent* event = nullptr);
    void Drain();

    std::shared_ptr<const SkeletonData> _data;
    std::map<int, Track> _tracks;
    std::vector<Notice> _notices;
    bool _draining = false;
    Subject<TrackEntryPtr> _start;
    Subject<TrackEntryPtr> _complete;
    Subject<TrackEntryPtr> _end;
    Subject<TrackEntryEvent> _event;
};

}  // namespace Engine::Animation
