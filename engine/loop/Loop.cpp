/*
 * Drives each frame through the phases in enum order, running a phase's handlers and then its
 * pollers, and keeps the frame clock. The current phase is shared state: handler removal and
 * poller scheduling read it to choose between acting at once and deferring. Handlers are known by
 * ids from one counter, and a registration object hands its id back to remove its callback. Real
 * time either advances with the step's delta or is read from a clock object. Shutdown runs the
 * shutdown handlers first and the extensions after them.
 */
#include "engine/loop/Loop.h"

#include <algorithm>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/CallbackGuard.h"

namespace Engine
{

const char* ToString(EPhase phase)
{
    switch (phase)
    {
        case EPhase::Time:
            return "Time";
        case EPhase::Input:
            return "Input";
        case EPhase::FixedUpdate:
            return "FixedUpdate";
        case EPhase::Start:
            return "Start";
        case EPhase::Update:
            return "Update";
        case EPhase::Tick:
            return "Tick";
        case EPhase::UpdateAwaits:
            return "UpdateAwaits";
        case EPhase::Tweens:
            return "Tweens";
        case EPhase::LateUpdate:
            return "LateUpdate";
        case EPhase::LateTick:
            return "LateTick";
        case EPhase::LateAwaits:
            return "LateAwaits";
        case EPhase::EndOfFrame:
            return "EndOfFrame";
        case EPhase::Count:
            break;
    }
    // Reached for Count, the value between frames, and for a number outside the enum.
    return "None";
}

Loop::HandlerRegistration::HandlerRegistration(HandlerRegistration&& other) noexcept
    : _loop(other._loop)
    , _phase(other._phase)
    , _id(other._id)
{
    // The source must forget the id, or its destructor would remove the handler this object now
    // holds.
    other._loop = nullptr;
    other._id = 0;
}

Loop::HandlerRegistration& Loop::HandlerRegistration::operator=(HandlerRegistration&& other) noexcept
{
    if (this != &other)
    {
        // Drops the handler held so far. Overwriting the fields first would leave it registered
        // with nothing able to remove it.
        Remove();
        _loop = other._loop;
        _phase = other._phase;
        _id = other._id;
        other._loop = nullptr;
        other._id = 0;
    }
    return *this;
}

void Loop::HandlerRegistration::Remove()
{
    if (_loop != nullptr)
    {
        // The loop is held as a raw pointer, so a registration that is not empty must be removed
        // while the loop still exists.
        _loop->RemoveHandler(_phase, _id);
    }
    _loop = nullptr;
    _id = 0;
}

Loop::Loop() = default;

Loop::~Loop()
{
    Shutdown();
    for (auto& extension : _extensions)
    {
        extension.reset();
    }
    // A handler may own its own registration (a timer that removes itself). Destroying the
    // handlers here, while the loop is still whole, lets that removal find nothing instead of
    // reaching into a vector that is being destroyed.
    for (auto& work : _phases)
    {
        auto handlers = std::move(work.Handlers);
        work.Handlers.clear();
    }
}

void Loop::SetExtension(ELoopExtension slot, std::unique_ptr<LoopExtension> extension)
{
    auto& current = _extensions[static_cast<std::size_t>(slot)];
    ENGINE_ASSERT(current == nullptr, "A loop extension slot is filled once");
    current = std::move(extension);
}

void Loop::Shutdown()
{
    if (_shutDown)
    {
        return;
    }
    // Set before any callback runs, so a nested Shutdown call returns at once and
    // AddShutdownHandler stores nothing from here on.
    _shutDown = true;
    // The member is emptied first, so a callback that removes its own registration erases nothing
    // from the list being walked.
    for (HandlerEntry& entry : std::exchange(_shutdownHandlers, {}))
    {
        if (entry.Callback && *entry.Callback)
        {
            (*entry.Callback)();
        }
    }
    for (auto& extension : _extensions)
    {
        if (extension != nullptr)
        {
            extension->Shutdown();
        }
    }
}

void Loop::SetRealTimeClock(std::shared_ptr<IRealTimeClock> clock)
{
    _realTimeClock = std::move(clock);
    _steppedRealTime = _realTimeClock == nullptr;
    // Makes the moment of the switch the starting point, so the next RunFrame measures from here
    // and not from the old clock's reading.
    _lastRealTime = _realTimeClock ? _realTimeClock->SecondsSinceStart() : _time.RealtimeSinceStartup;
}

void Loop::Step(float unscaledDelta)
{
    ENGINE_ASSERT(!IsInFrame(), "Loop::Step called from inside a frame");
    ENGINE_ASSERT(!_shutDown, "Loop::Step called after the loop was shut down");
    ENGINE_ASSERT(unscaledDelta >= 0.0f, "Loop::Step needs a delta of zero or more");

    _time.FrameCount += 1;
    _time.UnscaledDeltaTime = unscaledDelta;
    // The scale is read once per frame, so a change made during a frame affects the next one. With
    // a delta of 0.02 and a scale of 0.5, DeltaTime is 0.01 and Time grows by 0.01, while
    // UnscaledTime grows by 0.02.
    _time.DeltaTime = unscaledDelta * _time.TimeScale;
    _time.UnscaledTime += unscaledDelta;
    _time.Time += static_cast<double>(_time.DeltaTime);
    if (_steppedRealTime)
    {
        _time.RealtimeSinceStartup += unscaledDelta;
    }
    else
    {
        _time.RealtimeSinceStartup = _realTimeClock->SecondsSinceStart();
    }

    // Handlers are guarded, but a poller's failure still leaves the frame: the loop must be
    // between frames again for whoever catches it to end the run.
    struct LeaveFrame
    {
        EPhase& Phase;
        ~LeaveFrame() { Phase = EPhase::Count; }
    } leaveFrame{_currentPhase};
    // The enum's numeric order is the run order, so a new phase belongs before Count, at the place
    // where it should run.
    for (std::size_t i = 0; i < static_cast<std::size_t>(EPhase::Count); ++i)
    {
        RunPhase(static_cast<EPhase>(i));
    }
}

void Loop::Step(float unscaledDelta, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        Step(unscaledDelta);
    }
}

void Loop::RunFrame()
{
    if (_realTimeClock == nullptr)
    {
        // The starting point is taken here and read again just below, so a first frame without a
        // clock gets a delta close to zero.
        SetRealTimeClock(std::make_shared<SteadyRealTimeClock>());
    }
    const double now = _realTimeClock->SecondsSinceStart();
    // A clock that steps back gives a delta of zero, because Step asserts on a negative one.
    const double delta = std::max(0.0, now - _lastRealTime);
    _lastRealTime = now;
    Step(static_cast<float>(delta));
}

Loop::HandlerRegistration Loop::AddHandler(EPhase phase, Handler handler, std::string owner)
{
    ENGINE_ASSERT(phase != EPhase::Count, "Loop::AddHandler needs a real phase");
    // Ids start at 1 and are shared by the phases and the shutdown list, so 0 can stand for an
    // empty registration.
    const auto id = _nextHandlerId++;
    Work(phase).Handlers.push_back({id, std::make_unique<Handler>(std::move(handler)), std::move(owner)});
    return HandlerRegistration(this, phase, id);
}

Loop::HandlerRegistration Loop::AddShutdownHandler(Handler handler)
{
    const auto id = _nextHandlerId++;
    if (!_shutDown)
    {
        _shutdownHandlers.push_back({id, std::make_unique<Handler>(std::move(handler)), {}});
    }
    // Count sends a later removal to the shutdown list. After shutdown the handler is neither kept
    // nor run, and removing this registration finds nothing.
    return HandlerRegistration(this, EPhase::Count, id);
}

void Loop::RemoveHandler(EPhase phase, std::uint64_t id)
{
    if (phase == EPhase::Count)
    {
        std::erase_if(_shutdownHandlers, [id](const HandlerEntry& e) { return e.Id == id; });
        return;
    }
    auto& handlers = Work(phase).Handlers;
    auto it =
        std::find_if(handlers.begin(), handlers.end(), [id](const HandlerEntry& e) { return e.Id == id; });
    if (it == handlers.end())
    {
        return;
    }
    // Erasing during the run would shift the entries under RunPhase's index and could destroy a
    // callable while it executes.
    if (_currentPhase == phase)
    {
        // The phase is iterating, maybe inside this very handler: RunPhase drops it at its end.
        it->Removed = true;
    }
    else
    {
        handlers.erase(it);
    }
}

void Loop::AddPoller(EPhase phase, IPoller* poller, bool fromNextFrame)
{
    ENGINE_ASSERT(poller != nullptr, "Loop::AddPoller needs a poller");
    ENGINE_ASSERT(phase != EPhase::Count, "Loop::AddPoller needs a real phase");
    std::int64_t firstFrame;
    // Step raises FrameCount before the first phase. During Update of frame 5, a poller for
    // LateUpdate gets 5 and one for Update or Input gets 6; between frames 5 and 6 it gets 6.
    if (!IsInFrame())
    {
        firstFrame = _time.FrameCount + 1;
    }
    else if (_currentPhase >= phase || fromNextFrame)
    {
        // Running now or already past this frame: the earliest poll is in the next frame.
        firstFrame = _time.FrameCount + 1;
    }
    else
    {
        firstFrame = _time.FrameCount;
    }
    Work(phase).Pollers.push_back({poller, firstFrame});
}

void Loop::RemovePoller(EPhase phase, IPoller* poller)
{
    for (auto& entry : Work(phase).Pollers)
    {
        if (entry.Poller == poller)
        {
            // Only emptied, so the indices RunPhase uses stay valid; it sweeps the slot later. One
            // call clears one entry, so a poller added twice needs two removals.
            entry.Poller = nullptr;
            return;
        }
    }
}

std::size_t Loop::PollerCount(EPhase phase) const
{
    const auto& pollers = Work(phase).Pollers;
    // Leaves out slots that are emptied but not yet swept, and includes pollers whose first frame
    // is still to come.
    return static_cast<std::size_t>(std::count_if(pollers.begin(), pollers.end(),
                                                  [](const PollerEntry& e) { return e.Poller != nullptr; }));
}

void Loop::RunPhase(EPhase phase)
{
    _currentPhase = phase;
    auto& work = Work(phase);

    // Handlers added while the phase runs wait for the next frame; removed ones are only marked.
    const std::size_t handlerCount = work.Handlers.size();
    for (std::size_t i = 0; i < handlerCount; ++i)
    {
        // Checked at each turn, so a handler removed by an earlier one in the same run is skipped.
        if (work.Handlers[i].Removed || !*work.Handlers[i].Callback)
        {
            continue;
        }
        // The callable's own storage stays put while the handler adds or removes handlers.
        Handler& callback = *work.Handlers[i].Callback;
        // Looks the owner up by index when asked, because the handler may have added entries and
        // moved the vector's storage.
        const auto describeOwner = [&work, i]
        { return work.Handlers[i].Owner.empty() ? std::string("a loop handler") : work.Handlers[i].Owner; };
        CallGuarded(ToString(phase), describeOwner, callback);
    }
    if (std::any_of(work.Handlers.begin(), work.Handlers.end(),
                    [](const HandlerEntry& e) { return e.Removed; }))
    {
        std::erase_if(work.Handlers, [](const HandlerEntry& e) { return e.Removed; });
    }

    // Pollers: entries appended during the run have FirstFrame in the future and are kept.
    // Indices are used throughout because Poll may append to the vector.
    const std::int64_t frame = _time.FrameCount;
    const std::size_t pollerCount = work.Pollers.size();
    for (std::size_t i = 0; i < pollerCount; ++i)
    {
        // A copy, since Poll may append and reallocate the vector.
        PollerEntry entry = work.Pollers[i];
        if (entry.Poller == nullptr || entry.FirstFrame > frame)
        {
            continue;
        }
        // Once Poll returns true the poller may be destroyed, so its address is compared but not
        // followed. If it removed itself, the slot is already null.
        if (entry.Poller->Poll())
        {
            // Poll may have appended entries; the slot index is still valid.
            if (work.Pollers[i].Poller == entry.Poller)
            {
                work.Pollers[i].Poller = nullptr;
            }
        }
    }
    // Sweeps after the walk, when no index is in use. If a Poll throws, this is skipped, and the
    // next run passes over the null slots and sweeps them.
    std::erase_if(work.Pollers, [](const PollerEntry& e) { return e.Poller == nullptr; });
}

}  // namespace Engine
