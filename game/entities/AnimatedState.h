#pragma once

#include <cstdint>
#include <string>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/entities/State.h"

namespace Quorvane::Entities::StateController::States
{

// A state that plays one animation when it is entered and then completes itself, without any
// task: a fade of the object's sprites and skeletal meshes, or one run of a skeletal animation on
// the first skeleton on the object or under it. Left before the end, it stops where it is and does
// not complete; entered again (also by a restore), it plays from the start.
class AnimatedState final : public State
{
public:
    // Stored as a 32-bit integer.
    enum class EAnimationType : std::int32_t
    {
        FadeIn = 0,
        FadeOut = 1,
        SkeletonAnimation = 2,
    };

    // Authored: what plays, the skeletal animation's name (SkeletonAnimation) and the fade's
    // seconds (FadeIn, FadeOut).
    EAnimationType AnimationType = EAnimationType::FadeOut;
    std::string AnimationName;
    float FadeTimeout = 0.5f;

    // Raises StateEnter, then plays. A skeleton without the named animation, or none, logs an
    // error with the scene path and completes at once, so that the object does not stall. An
    // AnimationType outside its values fails the play with NotImplementedException.
    void Enter() override;
    // Nothing here: the play runs on its own.
    void Tick() override {}
    // Raises StateExit and abandons the play.
    void Exit() override;
    void Dispose() override;

private:
    Engine::Task<void> Play(Engine::CancellationToken exit);

    Engine::CancellationTokenSource _exitCancellationTokenSource;
};

}  // namespace Quorvane::Entities::StateController::States
