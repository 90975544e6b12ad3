#pragma once

#include "engine/animation/SkeletonComponent.h"
#include "engine/scene/Ref.h"
#include "framework/core/CoreComponent.h"

namespace Quorvane::Entities
{

// Stretches the animation the object's first skeleton plays on track 0 so that it runs once,
// from its start, over the predicted time of the work on the state on the object or above it; the
// earlier time scale is back when the work ends. A predicted time of 0 or less leaves the time
// scale as it is. Without a state or a skeleton it does nothing.
class SkeletonSyncWithInteract final : public Core::CoreComponent
{
public:
    void Start() override;

private:
    Engine::Ref<Engine::Animation::SkeletonAnimation> _skeleton;
    float _storedTimeScale = 1.0f;
};

}  // namespace Quorvane::Entities
