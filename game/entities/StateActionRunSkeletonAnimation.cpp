/*
 * Starts an animation on track 0 and, after a single play, lets the track return to what it held
 * before, which is why the track is read before it is overwritten.
 */
#include "game/entities/StateActionRunSkeletonAnimation.h"

#include <optional>

#include "engine/animation/AnimationState.h"
#include "engine/core/Exceptions.h"

namespace Quorvane::Entities::StateController::Actions
{

void StateActionRunSkeletonAnimation::Execute(States::IState& /*state*/)
{
    if (!Target)
    {
        throw Engine::ArgumentNullException("Target");
    }
    if (!Target->IsValid())
    {
        Target->Initialize();
    }
    Engine::Animation::AnimationState* animation = Target->GetAnimationState();
    if (animation == nullptr)
    {
        throw Engine::InvalidOperationException("The skeleton has no data to play from");
    }
    // The name and loop flag are copied out because SetAnimation replaces the current entry.
    std::optional<std::pair<std::string, bool>> previous;
    if (const auto current = animation->GetCurrent(0))
    {
        previous.emplace(current->GetAnimationName(), current->GetLoop());
    }
    (void)animation->SetAnimation(0, Animation, Loop);
    // With a looping "idle" on the track, a single "wave" plays and "idle" then loops again.
    if (!Loop && previous && EnqueuePreviousAnimationAfter)
    {
        (void)animation->AddAnimation(0, previous->first, previous->second, 0.0f);
    }
}

}  // namespace Quorvane::Entities::StateController::Actions
