#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clocks.h"

namespace Engine
{

// The phases of one frame, in the order Loop::Step runs them:
//
//   Time              time advances: scaled and unscaled delta, time since start, frame count
//   Input             pointer input is dispatched
//   FixedUpdate       the fixed-step physics runs
//   Start             components enabled since the last frame get their start call, then the
//                     containers' start entry points
//   Update            component updates
//   Tick              the containers' tick entry points, in container build order
//   UpdateAwaits      continuations waiting on the update phase (wait-until, delays, next frame)
//   Tweens            tweens advance
//   LateUpdate        component late updates
//   LateTick          the containers' late-tick entry points
//   LateAwaits        continuations waiting on the late phase
//   EndOfFrame        destroyed objects are released, finished scene loads activate, and
//                     end-of-frame continuations run
//
// Each phase first runs its handlers in order of registration, then its pollers. Every handler
// runs guarded (CallbackGuard.h): one that throws is logged with the phase and its owner's name
// ("Tick of SaveService failed: ..."), and the phase goes on with the next one.
enum class EPhase : std::uint8_t
{
    Time,
    Input,
    FixedUpdate,
    Start,
    Update,
    Tick,
    UpdateAwaits,
    Tweens,
    LateUpdate,
    LateTick,
    LateAwaits,
    EndOfFrame,
    Count,
};

const char* ToString(EPhase phase);

// The frame's clock values, as read by game code during the frame.
struct FrameTime
{
    float DeltaTime = 0.0f;          // scaled by TimeScale
    float UnscaledDeltaTime = 0.0f;  // real frame length
    double Time = 0.0;               // scaled game time since start
    double UnscaledTime = 0.0;       // unscaled game time since start
    double RealtimeSinceStartup = 0.0;
    std::int64_t FrameCount = 0;  // 0 before the first frame; 1 during the first
    float TimeScale = 1.0f;
    float FixedDeltaTime = 0.02f;
};

// Work that a phase polls once per run until it reports done. Pollers are owned by whoever added
// them (usually an awaiter inside a suspended coroutine) and must stay alive until they report
// done or are removed.
class IPoller
{
public:
    virtual ~IPoller() = default;
    // Called once per run of the phase; returns true when the poller is finished and must be
    // dropped. It may add or remove other pollers and handlers. A poller that resumes a coroutine
    // does so as its very last action and then returns true without touching itself: the
    // resumption may destroy it (and a new awaiter may reuse its address and add itself again).
    virtual bool Poll() = 0;
};

// Per-loop state of a module built on the loop (the task scheduler keeps its wait queues here).
// The loop owns it: Loop::Shutdown asks it to end its pending work, and the loop destroys it
// before anything else of its own.
class LoopExtension
{
public:
    virtual ~LoopExtension() = default;
    // Ends pending work; runs once, from Loop::Shutdown, while the loop is still whole.
    virtual void Shutdown() {}
};

enum class ELoopExtension : std::uint8_t
{
    Tasks,
    Count,
};

// The frame loop. Owns time and the ordered work of each phase. Not thread-safe: everything runs
// on the main thread.
class Loop
{
public:
    using Handler = std::function<void()>;

    // A registered handler; removing it (Remove or destruction) guarantees it is not called again,
    // also when that happens while its phase is running.
    class HandlerRegistration
    {
    public:
        HandlerRegistration() = default;
        ~HandlerRegistration() { Remove(); }
        HandlerRegistration(HandlerRegistration&& other) noexcept;
        HandlerRegistration& operator=(HandlerRegistration&& other) noexcept;
        HandlerRegistration(const HandlerRegistration&) = delete;
        HandlerRegistration& operator=(const HandlerRegistration&) = delete;

        void Remove();

    private:
        friend class Loop;
        HandlerRegistration(Loop* loop, EPhase phase, std::uint64_t id) : _loop(loop), _phase(phase), _id(id)
        {
        }

        Loop* _loop = nullptr;
        EPhase _phase = EPhase::Time;
        std::uint64_t _id = 0;
    };

    // The default real-time clock advances with Step's delta, so stepped tests replay exactly.
    Loop();
    ~Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // Runs one frame of `unscaledDelta` seconds through every phase. An exception that still leaves
    // it (handlers are guarded, pollers are not) leaves the loop between frames.
    void Step(float unscaledDelta);
    // Runs `frames` frames of `unscaledDelta` seconds each.
    void Step(float unscaledDelta, int frames);
    // Runs one frame whose delta is measured on the real-time clock (the application's loop).
    void RunFrame();

    const FrameTime& Time() const { return _time; }
    void SetTimeScale(float scale) { _time.TimeScale = scale; }
    void SetFixedDeltaTime(float seconds) { _time.FixedDeltaTime = seconds; }
    int GetTargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    // Replaces the real-time clock (the application passes a steady clock).
    void SetRealTimeClock(std::shared_ptr<IRealTimeClock> clock);

    // The phase running now, or EPhase::Count between frames.
    EPhase CurrentPhase() const { return _currentPhase; }
    bool IsInFrame() const { return _currentPhase != EPhase::Count; }

    // Runs `handler` in every run of `phase`. `owner` names who added it (a type name), for the log
    // line of a handler that throws.
    [[nodiscard]] HandlerRegistration AddHandler(EPhase phase, Handler handler, std::string owner = {});
    // Runs `handler` once, when the loop shuts down, before the extensions end their waits: for
    // systems with pending work of their own (asset loads) to end it, so that whoever awaits it
    // unwinds instead of waiting for a frame that never comes.
    [[nodiscard]] HandlerRegistration AddShutdownHandler(Handler handler);

    // Adds a poller to `phase`. A poller added while that phase is running is first polled in
    // the next frame; otherwise at the phase's next run, unless `fromNextFrame` asks to skip the
    // rest of the current frame as well.
    void AddPoller(EPhase phase, IPoller* poller, bool fromNextFrame = false);
    // Drops a poller that has not reported done; safe while its phase runs.
    void RemovePoller(EPhase phase, IPoller* poller);

    // Number of pollers waiting in a phase (tests and diagnostics).
    std::size_t PollerCount(EPhase phase) const;

    LoopExtension* GetExtension(ELoopExtension slot) const
    {
        return _extensions[static_cast<std::size_t>(slot)].get();
    }
    // Installs the extension of a slot; a slot is filled once.
    void SetExtension(ELoopExtension slot, std::unique_ptr<LoopExtension> extension);

    // Ends the pending work of every extension (every suspended wait ends as cancelled), so that
    // whatever that work touches can be torn down afterwards. The owner calls it before taking
    // apart what the loop's work refers to; the destructor calls it too. Runs once; no frame
    // may run afterwards.
    void Shutdown();
    bool IsShutDown() const { return _shutDown; }

private:
    struct HandlerEntry
    {
        std::uint64_t Id;
        // Held apart from the entry so that it keeps its place while handlers are added during a
        // phase, and so a phase can call it without a copy.
        std::unique_ptr<Handler> Callback;
        std::string Owner;
        // Removed while its phase runs: skipped, and dropped when the phase ends.
        bool Removed = false;
    };
    struct PollerEntry
    {
        IPoller* Poller;
        std::int64_t FirstFrame;  // not polled before this frame
    };
    struct PhaseWork
    {
        std::vector<HandlerEntry> Handlers;
        std::vector<PollerEntry> Pollers;
    };

    void RunPhase(EPhase phase);
    void RemoveHandler(EPhase phase, std::uint64_t id);
    PhaseWork& Work(EPhase phase) { return _phases[static_cast<std::size_t>(phase)]; }
    const PhaseWork& Work(EPhase phase) const { return _phases[static_cast<std::size_t>(phase)]; }

    FrameTime _time;
    int _targetFrameRate = -1;
    std::shared_ptr<IRealTimeClock> _realTimeClock;
    bool _steppedRealTime = true;
    double _lastRealTime = 0.0;
    EPhase _currentPhase = EPhase::Count;
    std::uint64_t _nextHandlerId = 1;
    PhaseWork _phases[static_cast<std::size_t>(EPhase::Count)];
    // Registered under the phase value Count.
    std::vector<HandlerEntry> _shutdownHandlers;
    std::unique_ptr<LoopExtension> _extensions[static_cast<std::size_t>(ELoopExtension::Count)];
    bool _shutDown = false;
};

}  // namespace Engine
