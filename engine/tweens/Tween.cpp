/*
 * Forwards the settings and ending calls of a tween handle to the core that its copies share, so a
 * change made through one copy holds for them all. With an empty handle the setters skip the call
 * and still return the handle, which lets a chain run to its end.
 */
#include "engine/tweens/Tween.h"

#include <utility>

namespace Engine::Tweens
{

Tween& Tween::SetEase(EEase ease)
{
    if (_core != nullptr)
    {
        _core->SetEase(ease);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (_core != nullptr)
    {
        _core->SetDelay(seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int count, ELoopType type)
{
    if (_core != nullptr)
    {
        _core->SetLoops(count, type);
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled)
{
    if (_core != nullptr)
    {
        _core->SetUnscaled(unscaled);
    }
    return *this;
}

Tween& Tween::SetTarget(const TweenTarget& target)
{
    if (_core != nullptr)
    {
        _core->SetTarget(target);
    }
    return *this;
}

Tween& Tween::SetLink(SceneObject& object)
{
    if (_core != nullptr)
    {
        _core->SetLink(object);
    }
    return *this;
}

// On an empty handle the callback is dropped and never runs.
Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (_core != nullptr)
    {
        _core->SetOnComplete(std::move(callback));
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback)
{
    if (_core != nullptr)
    {
        _core->SetOnKill(std::move(callback));
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (_core != nullptr)
    {
        _core->SetOnUpdate(std::move(callback));
    }
    return *this;
}

// The core decides what ending means; the handle keeps its pointer, so the state stays readable
// afterwards.
void Tween::Kill(bool complete)
{
    if (_core != nullptr)
    {
        _core->Kill(complete);
    }
}

void Tween::Complete()
{
    if (_core != nullptr)
    {
        _core->Complete();
    }
}

Task<void> Tween::AwaitEnd(const CancellationToken& token) const
{
    if (_core == nullptr)
    {
        // Already over, so code awaiting an empty handle does not wait.
        return CompletedTask();
    }
    return _core->AwaitEnd(token);
}

}  // namespace Engine::Tweens
