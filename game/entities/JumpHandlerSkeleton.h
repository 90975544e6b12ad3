#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "game/entities/JumpHandler.h"

namespace Quorvane::Entities::StateController::Handlers
{

// Bounces by playing a skeletal animation once on track 0 of the object's first skeleton, then
// going back to what played before the first bounce when that was still running or looped. Leaving
// the state sets that remembered animation again; the time scale stays at the last bounce's speed.
class JumpHandlerSkeleton final : public JumpHandler
{
public:
    // Authored: the bounce animation and the skeleton's time scale while bouncing.
    std::string Animation;
    float Speed = 1.0f;

    // The base's subscriptions, then the skeleton on the object or under it.
    void Initialize() override;

protected:
    // Without a skeleton or its animation state, logs the error and does nothing.
    void Jump() override;
    void OnFinish() override;

private:
    Engine::Ref<Engine::Animation::SkeletonAnimation> _skeleton;
    std::string _originalAnimation;
    bool _originalAnimationLoop = false;
};

}  // namespace Quorvane::Entities::StateController::Handlers
