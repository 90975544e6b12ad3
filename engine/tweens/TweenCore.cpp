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
}

TweenCore::~TweenCore() = default;

double TweenCore::FullDuration() const
{
    if (_loops < 0)
    {
        return std::numeric_limits<double>::infinity();
    }
    return _delay + _duration * _loops;
}

void TweenCore::SetDelay(double seconds)
{
    ThrowIfNotTime(seconds, "delay");
    if (_nested)
    {
        throw InvalidOperationException("A nested tween's delay and loops are fixed by its sequence.");
    }
    _delay = seconds;
}

void TweenCore::SetLoops(int count, ELoopType type)
{
    if (_nested)
    {
        throw InvalidOperationException("A nested tween's delay and loops are fixed by its sequence.");
    }
    _loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    _loopType = type;
}

void TweenCore::SetLink(SceneObject& object)
{
    if (!_active)
    {
        return;
    }
    _link = Ref<SceneObject>(&object);
    _linked = true;
    // The registration is a member, so the callback never outlives this tween.
    _linkRegistration = object.GetDestroyCancellationToken().Register([this] { Kill(false); });
    if (LinkIsGone())
    {
        Kill(false);
    }
}

void TweenCore::SetOnComplete(std::function<void()> callback)
{
    if (_active)
    {
        _onComplete = std::move(callback);
    }
}

void TweenCore::SetOnKill(std::function<void()> callback)
{
    if (_active)
    {
        _onKill = std::move(callback);
    }
}

void TweenCore::SetOnUpdate(std::function<void()> callback)
{
    if (_active)
    {
        _onUpdate = std::move(callback);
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
        if (!_started)
        {
            _started = true;
            Startup();
        }
        if (_active)
        {
            _cycle = _loops < 0 ? _cycle : _loops - 1;
            Render(_cycle, LoopEndFraction(_cycle));
        }
        InvokeMember(&TweenCore::_onUpdate);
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
        if (_active)
        {
            _endRegistrations.push_back(std::move(registration));
        }
    }
    if (!_active)
    {
        return CompletedTask();
    }
    if (!_endSource)
    {
        _endSource.emplace();
    }
    return _endSource->GetTask();
}

void TweenCore::AdvanceRoot(float deltaTime)
{
    _hasRun = true;
    _elapsed += deltaTime;
    if (GoToLocal(_elapsed) && _active)
    {
        Finish(true);
    }
}

float TweenCore::LoopEndFraction(std::int64_t cycle) const
{
    return _loopType == ELoopType::Yoyo && cycle % 2 == 1 ? 0.0f : 1.0f;
}

TweenCore::Position TweenCore::PositionAt(double loopTime) const
{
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
    const auto cycle = static_cast<std::int64_t>(std::floor(loopTime / _duration));
    auto fraction = static_cast<float>((loopTime - static_cast<double>(cycle) * _duration) / _duration);
    if (_loopType == ELoopType::Yoyo && cycle % 2 == 1)
    {
        fraction = 1.0f - fraction;
    }
    return {cycle, fraction, false};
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
            InvokeMember(&TweenCore::_onUpdate);
        }
        _complete = false;
        return false;
    }
    if (!_started)
    {
        _started = true;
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
    InvokeMember(&TweenCore::_onUpdate);
    if (!_active)
    {
        return false;
    }
    if (_nested)
    {
        const bool arrived = position.AtEnd && !_complete;
        _complete = position.AtEnd;
        if (arrived)
        {
            InvokeMember(&TweenCore::_onComplete);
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
    _active = false;
    // A nested tween that already rested at its end ran OnComplete when it got there.
    const bool runComplete = completed && !_complete;
    _complete = _complete || completed;
    _linkRegistration.Dispose();
    // Callbacks may drop the last handle and the owner may drop its reference meanwhile.
    const std::shared_ptr<TweenCore> keepAlive = shared_from_this();
    EndChildren();
    // Taken out first: they must not run twice, and captured handles must not keep this alive.
    auto onComplete = std::exchange(_onComplete, nullptr);
    auto onKill = std::exchange(_onKill, nullptr);
    _onUpdate = nullptr;
    if (runComplete)
    {
        Invoke(onComplete);
    }
    Invoke(onKill);
    _endRegistrations.clear();
    if (_endSource)
    {
        auto endSource = std::move(*_endSource);
        _endSource.reset();
        endSource.TrySetResult();
    }
}

void TweenCore::Abandon()
{
    if (!_active)
    {
        return;
    }
    _active = false;
    _linkRegistration.Dispose();
    _endRegistrations.clear();
    _onComplete = nullptr;
    _onKill = nullptr;
    _onUpdate = nullptr;
    AbandonChildren();
    if (_endSource)
    {
        auto endSource = std::move(*_endSource);
        _endSource.reset();
        endSource.TrySetCanceled();
    }
}

void TweenCore::InvokeMember(std::function<void()> TweenCore::*member)
{
    if (!_active || !(this->*member))
    {
        return;
    }
    // Taken out while it runs: the callback may kill the tween or replace itself, and either would
    // otherwise destroy the function that is running.
    auto callback = std::exchange(this->*member, nullptr);
    Invoke(callback);
    if (_active && !(this->*member))
    {
        this->*member = std::move(callback);
    }
}

void TweenCore::Invoke(const std::function<void()>& callback)
{
    if (!callback)
    {
        return;
    }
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
