/*
 * Plays a fade or a skeletal animation as a coroutine tied to one visit of the state. Enter starts
 * Play with the token of the current cancellation source, and Exit and Dispose cancel that source.
 * Inside Play the cases break to one shared ending, which completes the state unless the token was
 * cancelled.
 */
#include "game/entities/AnimatedState.h"

#include <string>

#include "engine/animation/SkeletonComponent.h"
#include "engine/core/Exceptions.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tweens/Tweens.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/extensions/TweenTaskExtensions.h"
#include "framework/logging/Log.h"

namespace Quorvane::Entities::StateController::States
{

void AnimatedState::Enter()
{
    State::Enter();
    // The token is taken at entry, so this play keeps the one of its own visit even after Exit
    // installs a new source.
    Run([this](Engine::CancellationToken token) { return Play(token); }, _exitCancellationTokenSource.Token())
        .Forget();
}

void AnimatedState::Exit()
{
    State::Exit();
    _exitCancellationTokenSource.Cancel();
    // A cancelled source stays cancelled, so the next visit needs a new one; replacing it before
    // the cancel would leave the old play running.
    _exitCancellationTokenSource = Engine::CancellationTokenSource();
}

void AnimatedState::Dispose()
{
    State::Dispose();
    // No new source follows, so a play started after disposal would get a cancelled token.
    _exitCancellationTokenSource.Cancel();
}

Engine::Task<void> AnimatedState::Play(Engine::CancellationToken exit)
{
    switch (AnimationType)
    {
        case EAnimationType::SkeletonAnimation:
        {
            auto* skeleton =
                GetSceneObject().GetComponentInChildren<Engine::Animation::SkeletonAnimation>(true);
            Engine::Animation::AnimationState* animation =
                skeleton != nullptr ? skeleton->GetAnimationState() : nullptr;
            if (animation == nullptr || animation->GetData().FindAnimation(AnimationName) == nullptr)
            {
                Logging::Log::Error("No skeletal animation \"" + AnimationName + "\" to play for " +
                                    Core::Extensions::SceneObjectExtensions::GetScenePath(GetSceneObject()));
                // Leaves only the switch, so the shared ending still completes the state.
                break;
            }
            const Engine::Animation::TrackEntryPtr entry = animation->SetAnimation(0, AnimationName, false);
            skeleton->Advance(0.0f);
            co_await Engine::WaitUntil([&entry] { return entry->IsComplete(); }, exit);
            break;
        }
        case EAnimationType::FadeOut:
        case EAnimationType::FadeIn:
        {
            // The end is 1 minus the start: FadeOut goes from 1 to 0, FadeIn from 0 to 1. The
            // start is fixed, so entering again after half a fade jumps back to it.
            const float from = AnimationType == EAnimationType::FadeOut ? 1.0f : 0.0f;
            Engine::Tweens::Tween fade = Engine::Tweens::FromTo([this](float alpha) { SetAlpha(alpha); },
                                                                from, 1.0f - from, FadeTimeout);
            // Ties the fade to the object's life, since its setter calls into this component.
            fade.SetLink(GetSceneObject());
            co_await Core::Extensions::TweenTaskExtensions::ToTaskWithImmediateCancel(fade, exit);
            break;
        }
        default:
            // The exception skips the shared ending, so the state is not completed.
            throw Engine::NotImplementedException("AnimationType: " +
                                                  std::to_string(static_cast<std::int32_t>(AnimationType)));
    }
    // A kill by the exit token ends the fade's await normally: only a visit still running
    // completes.
    if (!exit.IsCancellationRequested())
    {
        CompleteState();
    }
}

}  // namespace Quorvane::Entities::StateController::States
