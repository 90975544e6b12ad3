#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/loop/Loop.h"
#include "engine/tweens/Sequence.h"
#include "engine/tweens/Tween.h"
#include "engine/tweens/TweenCore.h"

namespace Engine::Tweens
{

// The tweens of one runtime. Owned by the Runtime (Runtime::GetTweenManager); the factories in
// Tweens.h register every new tween with the current runtime's manager.
//
// Once per frame, in the loop's Tweens phase (after the update-phase continuations, before late
// updates), it moves every running root tween in the order the tweens were created, by the frame's
// scaled delta or, for tweens set to unscaled time, by its unscaled delta. Tweens created during
// that phase first move in the next frame. Ended tweens are dropped at the end of the phase. A
// getter or setter that throws is logged at Error and its tween is killed; the frame goes on.
//
// When the runtime ends (Shutdown, then destruction), every tween still running is dropped without
// callbacks and its awaits end cancelled, like every other wait on the loop.
class TweenManager
{
public:
    explicit TweenManager(Loop& loop);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current runtime's manager.
    static TweenManager& Current();

    // Takes a new tween into the frame. After Shutdown the tween is dropped at once.
    void Register(std::shared_ptr<Detail::TweenCore> tween);
    // A new empty sequence, registered.
    Sequence CreateSequence();

    // Kills (or with `complete`, completes) every running root tween registered under `target`,
    // in creation order, and returns how many there were. Tweens nested in sequences are left to
    // their sequence; tweens that these calls start meanwhile are left alone. A none target
    // matches nothing.
    int KillTweensOf(const TweenTarget& target, bool complete = false);
    int CompleteTweensOf(const TweenTarget& target);

    // Running root tweens (tests and diagnostics).
    std::size_t RunningCount() const;

    // The random source that shakes draw their offsets from when they are created. A seeded
    // Engine::Random until replaced.
    IRandom& GetRandom() const { return *_random; }
    void SetRandom(std::shared_ptr<IRandom> random);

    // Drops every tween without callbacks and ends their awaits cancelled; tweens registered
    // later are dropped at once. The runtime calls it as it ends, before destroying the scene.
    void Shutdown();

private:
    void Advance(float scaledDelta, float unscaledDelta);
    void AbandonAll();

    Loop& _loop;
    std::vector<std::shared_ptr<Detail::TweenCore>> _tweens;
    std::shared_ptr<IRandom> _random;
    Loop::HandlerRegistration _phaseHandler;
    bool _shutDown = false;
};

}  // namespace Engine::Tweens
