#pragma once

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tweens/Tween.h"

namespace Quorvane::Core::Extensions
{

struct TweenTaskExtensions
{
    // Awaits the end of `tween` with its owner's token: cancelling the token kills the tween at
    // once without completing it (the animated values stay where they are and no completion
    // callback runs), and a token already cancelled kills it before the call returns.
    //
    // The rule every caller relies on: the task ends normally however the tween ends, a kill by
    // the token included; it does not end as cancelled, so the caller's continuation runs, and
    // code after the await checks the token itself where carrying on would be wrong. A tween that
    // already ended gives a task that is already over. The task ends cancelled only when the
    // runtime shuts down first.
    static Engine::Task<void> ToTaskWithImmediateCancel(Engine::Tweens::Tween tween,
                                                        Engine::CancellationToken token);
};

}  // namespace Quorvane::Core::Extensions
