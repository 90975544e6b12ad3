#pragma once

#include <functional>
#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/TweenCore.h"

namespace Engine::Tweens
{

// A handle to a tween (or, through Sequence, to a sequence). Cheap to copy; every copy controls the
// same tween. The tween itself belongs to its runtime's TweenManager, or to the sequence it was
// added to, and runs whether or not anyone keeps a handle; a handle keeps the tween's state
// readable after it ended. The empty handle reads as a tween that already ended: every call on it
// does nothing and its await is already over.
//
// Settings apply from the next frame on and are meant to be chained right after creation:
//   Tweens::DoScale(transform, 0.5f, 0.3f).SetEase(EEase::InBack).OnComplete(done);
// A tween starts running in the first Tweens phase after it was created (in that same frame when
// it was created earlier in the frame), on scaled game time with the default ease (out-quad).
// Main thread only.
class Tween
{
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<Detail::TweenCore> core) : _core(std::move(core)) {}

    bool IsValid() const { return _core != nullptr; }
    // Neither completed nor killed yet (nor its sequence, for a nested tween).
    bool IsActive() const { return _core != nullptr && _core->IsActive(); }
    // Completed (for a nested tween: resting at its end on the sequence's timeline). A killed
    // tween never reads complete, unless it had completed before.
    bool IsComplete() const { return _core != nullptr && _core->IsComplete(); }
    // Active and not yet at its end.
    bool IsPlaying() const { return IsActive() && !_core->IsComplete(); }
    // The length of one loop in seconds, delay excluded; for a sequence, the length it derives
    // from its content.
    float GetDuration() const { return _core != nullptr ? static_cast<float>(_core->Duration()) : 0.0f; }

    Tween& SetEase(EEase ease);
    // Waits `seconds` before the first loop. Throws ArgumentOutOfRangeException for a negative
    // delay and InvalidOperationException once the tween is in a sequence.
    Tween& SetDelay(float seconds);
    // `count` loops in all (1 plays once, -1 or any negative number loops forever, 0 counts as 1).
    // Throws InvalidOperationException once the tween is in a sequence.
    Tween& SetLoops(int count, ELoopType type = ELoopType::Restart);
    // Runs on unscaled time (unaffected by the time scale, so also while the game is paused at
    // scale 0) instead of scaled game time. A nested tween runs on its sequence's clock.
    Tween& SetUpdate(bool unscaled);
    // Registers the tween under `target` for KillTweensOf and CompleteTweensOf.
    Tween& SetTarget(const TweenTarget& target);
    // Kills the tween, without completing, when `object` is destroyed.
    Tween& SetLink(SceneObject& object);
    // Runs when the tween completes (not when it is killed without completing).
    Tween& OnComplete(std::function<void()> callback);
    // Runs when the tween ends, however it ends (after OnComplete when it completes).
    Tween& OnKill(std::function<void()> callback);
    // Runs after every render of new values, the last one included.
    Tween& OnUpdate(std::function<void()> callback);

    // Ends the tween. Without `complete` its values stay where they are and OnComplete does not
    // run; with it the end values are applied and OnComplete runs, as Complete. Does nothing on a
    // tween that already ended.
    void Kill(bool complete = false);
    // Applies the end values and ends the tween as completed (endless loops: the end of the
    // current loop). A tween inside a sequence ends and the sequence carries on without it.
    void Complete();

    // A task that ends normally when the tween completes or is killed, for whatever reason; for a
    // tween that already ended (or an empty handle) it is already over. Cancelling `token` kills
    // the tween without completing, which ends the task normally as well, not as cancelled: the
    // awaiting code checks its token itself where that matters. The task ends cancelled only when
    // the runtime ends before the tween does.
    [[nodiscard]] Task<void> AwaitEnd(const CancellationToken& token = {}) const;

    // The shared state behind the handle; null for the empty handle.
    const std::shared_ptr<Detail::TweenCore>& GetCore() const { return _core; }

protected:
    std::shared_ptr<Detail::TweenCore> _core;
};

}  // namespace Engine::Tweens
