/*
 * Keeps a runtime's registered tweens in one list, in creation order, and moves them when the loop
 * reaches its Tweens phase. Advance and KillTweensOf walk the list by index because the code they
 * run may register more tweens. Single entries are removed only by Advance, after its walk, so
 * tweens ended elsewhere can stay listed and readers must test RunsAtRoot.
 */
#include "engine/tweens/TweenManager.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace Engine::Tweens
{

TweenManager::TweenManager(Loop& loop) : _loop(loop), _random(std::make_shared<Random>())
{
    // The handler captures this, which is why the destructor removes it before tearing anything
    // down.
    _phaseHandler = _loop.AddHandler(EPhase::Tweens,
                                     [this]
                                     {
                                         const FrameTime& time = _loop.Time();
                                         Advance(time.DeltaTime, time.UnscaledDeltaTime);
                                     });
}

TweenManager::~TweenManager()
{
    _phaseHandler.Remove();
    _shutDown = true;
    AbandonAll();
}

TweenManager& TweenManager::Current()
{
    return Runtime::Current().GetTweenManager();
}

void TweenManager::Register(std::shared_ptr<Detail::TweenCore> tween)
{
    if (tween == nullptr)
    {
        throw ArgumentNullException("tween");
    }
    if (_shutDown)
    {
        // The list has already been emptied for good, so a late tween is ended here and its awaits
        // are cancelled.
        tween->Abandon();
        return;
    }
    _tweens.push_back(std::move(tween));
}

Sequence TweenManager::CreateSequence()
{
    auto core = std::make_shared<Detail::SequenceCore>();
    Register(core);
    return Sequence(std::move(core));
}

void TweenManager::Advance(float scaledDelta, float unscaledDelta)
{
    // By index and only up to the tweens that existed when the phase began: callbacks may create
    // tweens (which wait for the next frame) and so grow the list.
    const std::size_t count = _tweens.size();
    const double scaled = scaledDelta;
    const double unscaled = unscaledDelta;
    bool anyEnded = false;
    for (std::size_t i = 0; i < count && i < _tweens.size(); ++i)
    {
        // Registering a tween may reallocate the list, which would invalidate a reference to the
        // element but not this pointer to the tween.
        Detail::TweenCore* tween = _tweens[i].get();
        try
        {
            tween->AdvanceRoot(tween->IsUnscaled() ? unscaled : scaled);
        }
        catch (const std::exception& error)
        {
            Log::Error(std::string("Exception in a tween: ") + error.what());
            // Left active, the tween would be moved again next frame and could throw every time.
            tween->Kill(false);
        }
        catch (...)
        {
            Log::Error("Exception in a tween: unknown exception");
            tween->Kill(false);
        }
        // This also catches tweens that were registered as roots and then nested: they leave this
        // list while still active.
        anyEnded = anyEnded || !tween->RunsAtRoot();
    }
    if (anyEnded)
    {
        std::erase_if(_tweens, [](const auto& tween) { return !tween->RunsAtRoot(); });
    }
}

int TweenManager::KillTweensOf(const TweenTarget& target, bool complete)
{
    if (target.IsNone())
    {
        return 0;
    }
    int matched = 0;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count && i < _tweens.size(); ++i)
    {
        Detail::TweenCore* tween = _tweens[i].get();
        if (tween->RunsAtRoot() && tween->Target() == target)
        {
            ++matched;
            // The ended tween stays in the list, since this may be running inside Advance's walk,
            // where erasing would shift the indexes.
            tween->Kill(complete);
        }
    }
    return matched;
}

int TweenManager::CompleteTweensOf(const TweenTarget& target)
{
    return KillTweensOf(target, true);
}

std::size_t TweenManager::RunningCount() const
{
    std::size_t running = 0;
    for (const auto& tween : _tweens)
    {
        // The list's size would count ended and nested entries that await the next sweep.
        running += tween->RunsAtRoot() ? 1 : 0;
    }
    return running;
}

void TweenManager::SetRandom(std::shared_ptr<IRandom> random)
{
    // GetRandom dereferences the pointer unchecked, so null must never be stored.
    if (random == nullptr)
    {
        throw ArgumentNullException("random");
    }
    _random = std::move(random);
}

void TweenManager::Shutdown()
{
    // Set before the list is emptied, so that tweens registered by resumed coroutines are
    // abandoned rather than kept.
    _shutDown = true;
    AbandonAll();
}

void TweenManager::AbandonAll()
{
    // Abandoning resumes awaiting coroutines, which may register tweens (dropped at once now) but
    // must not find the list half torn down.
    auto tweens = std::exchange(_tweens, {});
    for (const auto& tween : tweens)
    {
        tween->Abandon();
    }
}

}  // namespace Engine::Tweens
