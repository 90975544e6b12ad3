/*
 * Shifts the animation already playing on track 0 to a random time once, in Start, so the skeleton
 * must have its state and starting entry by then.
 */
#include "game/level/SkeletonAnimationRandomTime.h"

#include "engine/Runtime.h"
#include "engine/animation/SkeletonComponent.h"
#include "engine/core/Random.h"

namespace Quorvane::Services
{

void SkeletonAnimationRandomTime::Start()
{
    const auto* skeleton = GetComponent<Engine::Animation::SkeletonAnimation>();
    // A missing component and a state not yet built both end up null here, so one check covers
    // them.
    Engine::Animation::AnimationState* state = skeleton != nullptr ? skeleton->GetAnimationState() : nullptr;
    if (state == nullptr)
    {
        return;
    }
    const Engine::Animation::TrackEntryPtr entry = state->GetCurrent(0);
    // A skeleton authored without a starting animation has nothing on track 0 to shift.
    if (entry == nullptr)
    {
        return;
    }
    Engine::IRandom& random = Engine::Runtime::Current().GetServices().Get<Engine::IRandom>();
    entry->SetTrackTime(random.Range(entry->GetAnimationStart(), entry->GetAnimationEnd()));
}

}  // namespace Quorvane::Services
