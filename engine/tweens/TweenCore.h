#pragma once

#include <cstdint>
#include <functional>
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

    // The manager's per-frame move of a root tween.
    void AdvanceRoot(float deltaTime);
    // Moves the tween to `localTime` seconds into its own timeline and renders it there; returns
    // whether that is its end. A nested tween runs OnComplete when it arrives at its end.
    bool GoToLocal(double localTime);
    // Marks the tween as run by a sequence.
    void MarkNested() { _nested = true; }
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
    void SetDuration(double duration) { _duration = duration; }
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

    TweenExtras& Extras();
    void LinkTo(Ref<Object> link, SceneObject& owner);
    Position PositionAt(double loopTime) const;
    bool LinkIsGone() const { return _linked && !_extras->Link; }
    // Runs a callback while the tween is active.
    void InvokeCallback(std::function<void()> TweenExtras::*callback);
    // Lets go of the link, the await registrations and the callbacks; hands back the end source.
    std::optional<TaskCompletionSource<void>> ReleaseExtras();

    double _duration;
    double _delay = 0.0;
    double _elapsed = 0.0;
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
