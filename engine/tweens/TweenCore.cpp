/*
 * Moves one tween along its timeline and brings it to a single end. GoToLocal turns a local time
 * into a loop and a fraction through PositionAt and hands both to the subclass's Render.
 * Completion, kills, a lost link and a cancelled await token lead to Finish, while Abandon ends
 * the tween without callbacks. Render and callbacks may themselves end the tween, so _active is
 * tested again after them. Changes to state behind _steadyEnd must be followed by
 * RefreshFrameState, or AdvanceRoot would take its short path on stale values.
 */
#include "engine/tweens/TweenCore.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace Engine::Tweens
{

TweenTarget::TweenTarget(const Object& object) : _kind(EKind::Object), _value(object.GetInstanceId()) {}

TweenTarget::TweenTarget(const Transform& transform) : TweenTarget(transform.GetSceneObject()) {}

namespace Detail
{

namespace
{

void ThrowIfNotTime(double seconds, const char* what)
{
    // The test is negated so that NaN, for which every comparison is false, is rejected along with
    // negative times.
    if (!(seconds >= 0.0))
    {
        throw ArgumentOutOfRangeException(std::string("A tween's ") + what +
                                          " must be zero or more seconds.");
    }
}

}  // namespace

TweenCore::TweenCore(double duration, EEase ease) : _duration(duration), _ease(ease)
{
    ThrowIfNotTime(duration, "duration");
    RefreshFrameState();
}

TweenCore::~TweenCore() = default;

double TweenCore::FullDuration() const
{
    if (_loops < 0)
    {
        return std::numeric_limits<double>::infinity();
    }
    // With a delay of 1, a duration of 2 and 3 loops this gives 7.
    return _delay + _duration * _loops;
}

void TweenCore::SetDelay(double seconds)
{
    ThrowIfNotTime(seconds, "delay");
    if (_nested)
    {
        throw InvalidOperationException("A nested tween's delay and loops are fixed by its sequence.");
    }
    // No refresh is needed: _steadyEnd counts from the end of the delay, and AdvanceRoot subtracts
    // _delay anew each frame.
    _delay = seconds;
}

void TweenCore::SetLoops(int count, ELoopType type)
{
    if (_nested)
    {
        throw InvalidOperationException("A nested tween's delay and loops are fixed by its sequence.");
    }
    // Any negative count is stored as -1, meaning endless, and zero becomes one loop, so _loops is
    // never 0.
    _loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    _loopType = type;
    RefreshFrameState();
}

void TweenCore::SetLink(SceneObject& object)
{
    LinkTo(Ref<Object>(&object), object);
}

void TweenCore::SetLink(Component& component)
{
    LinkTo(Ref<Object>(&component), component.GetSceneObject());
}

void TweenCore::LinkTo(Ref<Object> link, SceneObject& owner)
{
    if (!_active)
    {
        return;
    }
    TweenExtras& extras = Extras();
    // The link and its flag are stored before Register, because an already cancelled token runs
    // the kill inside that call and Finish must find the state in place.
    extras.Link = std::move(link);
    _linked = true;
    RefreshFrameState();
    // The registration is kept by this tween, so the callback never outlives it.
    extras.LinkRegistration = owner.GetDestroyCancellationToken().Register([this] { Kill(false); });
    // The token is the owner's, so it says nothing of a component that is already gone while its
    // object lives on. This check covers that case, and GoToLocal repeats it on later moves.
    if (LinkIsGone())
    {
        Kill(false);
    }
}

void TweenCore::SetOnComplete(std::function<void()> callback)
{
    if (_active)
    {
        TweenExtras& extras = Extras();
        extras.OnComplete = std::move(callback);
        ++extras.CallbackChanges;
    }
}

void TweenCore::SetOnKill(std::function<void()> callback)
{
    if (_active)
    {
        TweenExtras& extras = Extras();
        extras.OnKill = std::move(callback);
        ++extras.CallbackChanges;
    }
}

void TweenCore::SetOnUpdate(std::function<void()> callback)
{
    if (_active)
    {
        // Read before the callback is moved from below. An empty callback clears the flag, which
        // can let the tween back onto AdvanceRoot's short path.
        _hasUpdateCallback = callback != nullptr;
        RefreshFrameState();
        TweenExtras& extras = Extras();
        extras.OnUpdate = std::move(callback);
        ++extras.CallbackChanges;
    }
}

void TweenCore::Kill(bool complete)
{
    if (complete)
    {
        Complete();
    }
    else
    {
        Finish(false);
    }
}

void TweenCore::Complete()
{
    // _completing stops a setter or OnUpdate that calls Complete again from recursing. A plain
    // Kill from there still works, and the Finish(true) below then does nothing.
    if (!_active || _completing)
    {
        return;
    }
    if (LinkIsGone())
    {
        Finish(false);
        return;
    }
    _completing = true;
    try
    {
        // A tween completed before its delay has passed still starts up, so Render has start
        // values to work from.
        if (!_started)
        {
            _started = true;
            RefreshFrameState();
            Startup();
        }
        if (_active)
        {
            // Four yoyo loops end on cycle 3, an odd one, so the fraction is 0 and the tween
            // finishes at its start value.
            _cycle = _loops < 0 ? _cycle : _loops - 1;
            Render(_cycle, LoopEndFraction(_cycle));
        }
        InvokeCallback(&TweenExtras::OnUpdate);
    }
    catch (...)
    {
        // A getter or setter that throws must not leave the tween half ended.
        Finish(false);
        throw;
    }
    Finish(true);
}

Task<void> TweenCore::AwaitEnd(const CancellationToken& token)
{
    if (_active && token.CanBeCanceled())
    {
        // A token that is already cancelled kills the tween inside Register.
        auto registration = token.Register([this] { Kill(false); });
        // If Register already killed the tween, the registration is not stored and the finished
        // task below is returned.
        if (_active)
        {
            Extras().EndRegistrations.push_back(std::move(registration));
        }
    }
    if (!_active)
    {
        return CompletedTask();
    }
    TweenExtras& extras = Extras();
    if (!extras.EndSource)
    {
        extras.EndSource.emplace();
    }
    return extras.EndSource->GetTask();
}

float TweenCore::LoopEndFraction(std::int64_t cycle) const
{
    return _loopType == ELoopType::Yoyo && cycle % 2 == 1 ? 0.0f : 1.0f;
}

TweenCore::Position TweenCore::PositionAt(double loopTime) const
{
    // The end is pinned to the last loop. With a duration of 2 and 3 loops, time 6 divides to
    // exactly 3, which would read as the start of a fourth loop; this returns cycle 2 at its end
    // fraction instead.
    if (_loops >= 0 && (_duration <= 0.0 || loopTime >= _duration * _loops))
    {
        const std::int64_t last = _loops - 1;
        return {last, LoopEndFraction(last), true};
    }
    if (_duration <= 0.0)
    {
        // Endless loops of no length rest at their end without ever completing.
        return {0, 1.0f, false};
    }
    return PositionWithin(loopTime);
}

void TweenCore::RefreshFrameState()
{
    _inverseDuration = _duration > 0.0 ? 1.0 / _duration : 0.0;
    const bool steady = _active && !_nested && _started && !_linked && !_hasUpdateCallback && _duration > 0.0;
    if (!steady)
    {
        // No time is below minus infinity, so AdvanceRoot's comparison fails and the frame goes
        // through the full checks.
        _steadyEnd = -std::numeric_limits<double>::infinity();
        return;
    }
    // The same product PositionAt compares with, so both agree on where the loops end.
    _steadyEnd = _loops < 0 ? std::numeric_limits<double>::infinity() : _duration * _loops;
}

bool TweenCore::GoToLocal(double localTime)
{
    if (LinkIsGone())
    {
        Finish(false);
        return false;
    }
    if (localTime < _delay)
    {
        // Only a sequence moving backwards brings a started tween back into its delay.
        if (_started)
        {
            _cycle = 0;
            Render(0, 0.0f);
            InvokeCallback(&TweenExtras::OnUpdate);
        }
        // Cleared so that a nested tween moved forward again reports its next arrival.
        _complete = false;
        return false;
    }
    if (!_started)
    {
        _started = true;
        RefreshFrameState();
        Startup();
        if (!_active)
        {
            return false;
        }
    }
    const Position position = PositionAt(localTime - _delay);
    _cycle = position.Cycle;
    Render(position.Cycle, position.Fraction);
    if (!_active)
    {
        return false;
    }
    if (_hasUpdateCallback)
    {
        InvokeCallback(&TweenExtras::OnUpdate);
        if (!_active)
        {
            return false;
        }
    }
    if (_nested)
    {
        // _complete remembers the last move, so resting at the end runs OnComplete once, and
        // leaving and returning runs it again. A root tween must not set it here, or Finish would
        // take OnComplete as already run.
        const bool arrived = position.AtEnd && !_complete;
        _complete = position.AtEnd;
        if (arrived)
        {
            InvokeCallback(&TweenExtras::OnComplete);
        }
    }
    return position.AtEnd;
}

void TweenCore::Finish(bool completed)
{
    if (!_active)
    {
        return;
    }
    // Cleared before anything else runs, so a callback that kills or completes this tween again
    // returns at once.
    _active = false;
    RefreshFrameState();
    // A nested tween that already rested at its end ran OnComplete when it got there.
    const bool runComplete = completed && !_complete;
    _complete = _complete || completed;
    // Callbacks may drop the last handle and the owner may drop its reference meanwhile.
    const std::shared_ptr<TweenCore> keepAlive = shared_from_this();
    EndChildren();
    if (_extras == nullptr)
    {
        return;
    }
    // Taken out first: they must not run twice, and captured handles must not keep this alive.
    auto onComplete = std::exchange(_extras->OnComplete, nullptr);
    auto onKill = std::exchange(_extras->OnKill, nullptr);
    auto endSource = ReleaseExtras();
    if (runComplete)
    {
        Invoke(onComplete);
    }
    Invoke(onKill);
    if (endSource)
    {
        endSource->TrySetResult();
    }
}

void TweenCore::Abandon()
{
    if (!_active)
    {
        return;
    }
    _active = false;
    RefreshFrameState();
    AbandonChildren();
    if (_extras == nullptr)
    {
        return;
    }
    // Dropped without being run. OnUpdate goes in ReleaseExtras, as it does for Finish.
    _extras->OnComplete = nullptr;
    _extras->OnKill = nullptr;
    if (auto endSource = ReleaseExtras())
    {
        endSource->TrySetCanceled();
    }
}

TweenCore::TweenExtras& TweenCore::Extras()
{
    // Created on first use and kept until the tween is destroyed, so references to it stay valid
    // across a kill.
    if (_extras == nullptr)
    {
        _extras = std::make_unique<TweenExtras>();
    }
    return *_extras;
}

std::optional<TaskCompletionSource<void>> TweenCore::ReleaseExtras()
{
    _hasUpdateCallback = false;
    RefreshFrameState();
    _extras->OnUpdate = nullptr;
    _extras->LinkRegistration.Dispose();
    _extras->EndRegistrations.clear();
    // Moving from an optional leaves it engaged, so the exchange is what makes EndSource empty
    // here.
    return std::exchange(_extras->EndSource, std::nullopt);
}

void TweenCore::InvokeCallback(std::function<void()> TweenExtras::*callback)
{
    if (!_active || _extras == nullptr || !(*_extras.*callback))
    {
        return;
    }
    // Taken out while it runs: the callback may kill the tween or replace itself, and either would
    // otherwise destroy the function that is running.
    const std::uint32_t changes = _extras->CallbackChanges;
    auto running = std::exchange(*_extras.*callback, nullptr);
    Invoke(running);
    // If the callback replaced itself, the count went up, say from 1 to 2, and the new function
    // stays. After a kill nothing is put back either.
    if (_active && _extras->CallbackChanges == changes)
    {
        *_extras.*callback = std::move(running);
    }
}

void TweenCore::Invoke(const std::function<void()>& callback)
{
    if (!callback)
    {
        return;
    }
    // Exceptions stop here so that a throwing OnComplete cannot keep Finish from running OnKill
    // and resuming the awaits.
    try
    {
        callback();
    }
    catch (const std::exception& error)
    {
        Log::Error(std::string("Exception in a tween callback: ") + error.what());
    }
    catch (...)
    {
        Log::Error("Exception in a tween callback: unknown exception");
    }
}

}  // namespace Detail

}  // namespace Engine::Tweens
