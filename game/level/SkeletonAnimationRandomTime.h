#pragma once

#include "engine/scene/Component.h"

namespace Quorvane::Services
{

// Puts copies of one looping skeletal animation out of step: at its start it moves the current
// entry of track 0 of its object's SkeletonAnimation to a uniform random time between the
// animation's start and end. An object without a built skeleton, or whose track 0 plays nothing,
// is left as it is. Draws from the runtime's random source (EngineServices), which must be set.
class SkeletonAnimationRandomTime final : public Engine::Component
{
public:
    void Start() override;
};

}  // namespace Quorvane::Services
