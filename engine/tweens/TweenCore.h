#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tweens/Ease.h"

namespace Engine::Tweens
{

// How a tween with several loops runs them: each loop from the start again, or back and forth.
enum class ELoopType : std::uint8_t
{
    Restart,
    Yoyo,
};

// What a tween is registered under, so that every tween of one thing can be killed or completed
// at once (TweenManager::KillTweensOf). An engine object (scene object or component) is keyed by
// its instance id, never by address, so a later object at the same address is a different target;
// a transform stands for its scene object, so transform tweens are tweens of the object. Any other
// pointer is keyed by its address, and Id() gives a plain number of the caller's choosing. The
// default target is none and matches nothing.
class TweenTarget
{
public:
    constexpr TweenTarget() = default;
    TweenTarget(const Object& object);        // NOLINT: a target converts implicitly
    TweenTarget(const Transform& transform);  // NOLINT
    template <class T>
    TweenTarget(const T* target)  // NOLINT
    {
        if (target == nullptr)
        {
            return;
        }
        if constexpr (std::is_base_of_v<Object, T> || std::is_same_v<T, Transform>)
        {
            *this = TweenTarget(*target);
        }
        else
        {
            _kind = EKind::Pointer;
            _pointer = static_cast<const void*>(target);
        }
    }

    static TweenTarget Id(std::int64_t id)
    {
        TweenTarget target;
        target._kind = EKind::Id;
        target._value = id;
        return target;
    }

    bool IsNone() const { return _kind == EKind::None; }
    friend bool operator==(const TweenTarget&, const TweenTarget&) = default;

private:
    enum class EKind : std::uint8_t
    {
        None,
        Object,
        Pointer,
        Id,
    };

    EKind _kind = EKind::None;
    std::int64_t _value = 0;
    const void* _pointer = nullptr;
};

namespace Detail
{

// The shared state and timeline of one tween or sequence; game code holds it through a Tween
// handle. The manager (for a root tween) or its sequence (for a nested one) owns it.
//
// Timeline: a tween's own time runs from 0 over its delay, then over its loops of `duration`
// seconds each. The first time its time passes the delay it starts up (value tweens read their
// start values then, not at creation), and from then on every move renders the loop and the
// fraction of it that the time falls on. A root tween is moved by its manager once per frame; a
// nested one by its sequence, which may also move it backwards (sequence loops and yoyos).
//
// Ending: a tween ends once, by completing (its end values are applied and OnComplete runs) or by a
// kill (values stay where they are and OnComplete does not run); OnKill runs in both cases, then
// every await of its end resumes normally. After the end the tween is inactive for good and lets go
// of its callbacks. Callbacks that throw are logged at Error and the tween goes on.
class TweenCore : public std::enable_shared_from_this<TweenCore>
{
public:
    // Throws ArgumentOutOfRangeException for a negative or NaN duration.
    TweenCore(double duration, EEase ease);
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    bool IsActive() const { return _active; }
    // Root tweens: completed. Nested tweens: resting at their end on the sequence's timeline.
    bool IsComplete() const { return _complete; }
    bool IsNested() const { return _nested; }
    // Active and run by the manager itself (not by a sequence).
    bool RunsAtRoot() const { return _active && !_nested; }
    // Moved by the manager at least once, so too late to be nested.
    bool HasRun() const { return _hasRun; }
    bool IsUnscaled() const { return _unscaled; }
    double Duration() const { return _duration; }
    // Delay plus every loop; infinite for endless loops.
    double FullDuration() const;
    bool LoopsForever() const { return _loops < 0; }
    TweenTarget Target() const { return _extras != nullptr ? _extras->Target : TweenTarget(); }

    void SetEase(EEase ease) { _ease = ease; }
    // Throw InvalidOperationException on a nested tween, whose place in its sequence is fixed, and
    // ArgumentOutOfRangeException for a negative or NaN delay.
    void SetDelay(double seconds);
    void SetLoops(int count, ELoopType type);
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetTarget(const TweenTarget& target) { Extras().Target = target; }
    // Kills the tween (without completing) when `object` is destroyed: at once if it already is,
    // else when its destroy hooks run, and before any frame writes to it after its Destroy.
    void SetLink(SceneObject& object);
    // The same for a component: killed when the component or its object is destroyed.
    void SetLink(Component& component);
    void SetOnComplete(std::function<void()> callback);
    void SetOnKill(std::function<void()> callback);
    void SetOnUpdate(std::function<void()> callback);

    // Ends the tween: with `complete` as Complete does, without it leaving every value as it is.
    void Kill(bool complete);
    // Applies the end values (the end of the last loop; for endless loops, of the current one),
    // runs OnUpdate and ends the tween as completed. A tween whose linked object is gone is killed
    // instead. Inside a sequence the tween ends and the sequence carries on without it.
    void Complete();
    // A task that ends normally when the tween ends, however it ends; already ended when the tween
    // is. Cancelling `token` kills the tween (without completing), which ends the task normally too.
    Task<void> AwaitEnd(const CancellationToken& token);

    // The manager's per-frame move of a tween that runs at the root; does nothing to any other.
    void AdvanceRoot(double deltaTime)
    {
        const double elapsed = _elapsed + deltaTime;
        const double loopTime = elapsed - _delay;
        // One comparison covers the common frame: see _steadyEnd.
        if (loopTime >= 0.0 && loopTime < _steadyEnd)
        {
            _hasRun = true;
            _elapsed = elapsed;
            const Position position = PositionWithin(loopTime);
            _cycle = position.Cycle;
            Render(position.Cycle, position.Fraction);
            return;
        }
        if (!RunsAtRoot())
        {
            return;
        }
        _hasRun = true;
        _elapsed = elapsed;
        if (GoToLocal(_elapsed) && _active)
        {
            Finish(true);
        }
    }
    // Moves the tween to `localTime` seconds into its own timeline and renders it there; returns
    // whether that is its end. A nested tween runs OnComplete when it arrives at its end.
    bool GoToLocal(double localTime);
    // Marks the tween as run by a sequence.
    void MarkNested()
    {
        _nested = true;
        RefreshFrameState();
    }
    // Ends the tween now; `completed` says whether it counts as completed. Does nothing once ended.
    void Finish(bool completed);
    // Drops the tween without callbacks, ending its awaits as cancelled (the runtime's end).
    void Abandon();

protected:
    // Reads the start values; runs the first time the tween's time passes its delay.
    virtual void Startup() {}
    // Shows the tween at `fraction` (0..1, linear) of loop `cycle`.
    virtual void Render(std::int64_t cycle, float fraction) = 0;
    virtual void EndChildren() {}
    virtual void AbandonChildren() {}

    EEase GetEase() const { return _ease; }
    ELoopType GetLoopType() const { return _loopType; }
    void SetDuration(double duration)
    {
        _duration = duration;
        RefreshFrameState();
    }
    // The fraction a loop ends on: 1, or 0 for the backward loops of a yoyo.
    float LoopEndFraction(std::int64_t cycle) const;
    static void Invoke(const std::function<void()>& callback);

private:
    struct Position
    {
        std::int64_t Cycle = 0;
        float Fraction = 0.0f;
        bool AtEnd = false;
    };

    // What only some tweens use, kept out of line so that the state every frame reads stays small
    // and thousands of running tweens stay close together in memory.
    struct TweenExtras
    {
        TweenTarget Target;
        Ref<Object> Link;
        CancellationRegistration LinkRegistration;
        std::function<void()> OnComplete;
        std::function<void()> OnKill;
        std::function<void()> OnUpdate;
        // Counts the callback changes, so that one made from inside a running callback sticks.
        std::uint32_t CallbackChanges = 0;
        std::optional<TaskCompletionSource<void>> EndSource;
        std::vector<CancellationRegistration> EndRegistrations;
    };

    // The loop and fraction at `loopTime`, which lies within the loops of a tween of some length.
    Position PositionWithin(double loopTime) const
    {
        // The loops passed and the fraction into the current one come from loopTime / _duration.
        // A division and a truncation cost more than everything else here, so a frame in the loop
        // of the last render multiplies by the reciprocal and keeps that loop. The product can
        // differ from the quotient in its last bits, which may move a fraction by a float's last
        // bit; near a loop's ends, where it could move the tween into the neighbouring loop, and in
        // a new loop, the quotient decides. The time is never negative, so truncating is flooring.
        const double cycleStart = static_cast<double>(_cycle);
        const double edge = (cycleStart + 2.0) * 0x1p-40;
        std::int64_t cycle = _cycle;
        double within = loopTime * _inverseDuration - cycleStart;
        if (!(within >= edge && within <= 1.0 - edge))
        {
            const double loops = loopTime / _duration;
            cycle = static_cast<std::int64_t>(loops);
            within = loops - static_cast<double>(cycle);
        }
        auto fraction = static_cast<float>(within);
        if (_loopType == ELoopType::Yoyo && cycle % 2 == 1)
        {
            fraction = 1.0f - fraction;
        }
        return {cycle, fraction, false};
    }
    // Brings _inverseDuration and _steadyEnd in line with the state they follow; every change of
    // that state calls it.
    void RefreshFrameState();
    TweenExtras& Extras();
    void LinkTo(Ref<Object> link, SceneObject& owner);
    Position PositionAt(double loopTime) const;
    bool LinkIsGone() const { return _linked && !_extras->Link; }
    // Runs a callback while the tween is active.
    void InvokeCallback(std::function<void()> TweenExtras::*callback);
    // Lets go of the link, the await registrations and the callbacks; hands back the end source.
    std::optional<TaskCompletionSource<void>> ReleaseExtras();

    double _duration;
    // 1 / _duration (0 for none), for PositionWithin.
    double _inverseDuration = 0.0;
    double _delay = 0.0;
    double _elapsed = 0.0;
    // Where a frame of AdvanceRoot is plain, in time after the delay: from 0 up to this (the end of
    // the last loop, infinite for endless loops) while the tween runs at the root, started, of some
    // length, without a link or an update callback, so that GoToLocal would only render it there;
    // minus infinity otherwise.
    double _steadyEnd = -std::numeric_limits<double>::infinity();
    std::int64_t _cycle = 0;
    int _loops = 1;
    ELoopType _loopType = ELoopType::Restart;
    EEase _ease;
    bool _unscaled = false;
    bool _active = true;
    bool _complete = false;
    bool _started = false;
    bool _nested = false;
    bool _hasRun = false;
    bool _completing = false;
    bool _linked = false;
    bool _hasUpdateCallback = false;
    std::unique_ptr<TweenExtras> _extras;
};

}  // namespace Detail

}  // namespace Engine::Tweens
