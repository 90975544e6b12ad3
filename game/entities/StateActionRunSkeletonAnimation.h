#pragma once

#include <string>

#include "engine/animation/SkeletonComponent.h"
#include "engine/scene/Ref.h"
#include "game/entities/StateActionBase.h"

namespace Quorvane::Entities::StateController::Actions
{

// Plays an animation on track 0 of a skeleton; a single play can hand the track back to what was
// playing before.
class StateActionRunSkeletonAnimation final : public StateActionBase
{
public:
    // Authored: the skeleton, the animation and whether it loops; whether the animation playing
    // before is queued again after a single play, with its own loop flag.
    Engine::Ref<Engine::Animation::SkeletonAnimation> Target;
    std::string Animation;
    bool Loop = false;
    bool EnqueuePreviousAnimationAfter = true;

    // Builds a skeleton not built yet. Throws ArgumentNullException without a skeleton,
    // InvalidOperationException for one that cannot be built, and the animation state's error for
    // an unknown animation.
    void Execute(States::IState& state) override;
};

}  // namespace Quorvane::Entities::StateController::Actions
