#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/tweens/Tween.h"
#include "game/entities/JumpHandler.h"

namespace Quorvane::Entities::StateController::Handlers
{

// How the custom bounce handler bounces at one moment.
struct JumpAnimationSettings
{
    // Stored as a 32-bit integer.
    enum class EJumpAnimationType : std::int32_t
    {
        Tween = 0,
        Skeleton = 1,
    };

    EJumpAnimationType Type = EJumpAnimationType::Tween;
    // The skeletal animation played once, for Skeleton, at the skeleton's time scale AnimationSpeed.
    std::string Animation;
    float AnimationSpeed = 1.0f;
};

// Bounces each chosen moment its own way: a punch of the position, or a skeletal animation played
// once before what was playing resumes. It does not follow the state's exit.
class JumpHandlerCustom final : public JumpHandler
{
public:
    // Authored: one bounce per moment.
    JumpAnimationSettings WhenRequireAttention;
    JumpAnimationSettings WhenTaskStarted;
    JumpAnimationSettings WhenInteractStarted;
    JumpAnimationSettings WhenInteractProcessed;
    JumpAnimationSettings WhenStateEntered;

    // Takes the skeleton on the object or under it, then follows the chosen moments of the state
    // on the same object; without a state there it does nothing.
    void Initialize() override;

protected:
    // A punch still running is killed where it is.
    void HandleDestroyed() override;

private:
    // Throws ArgumentOutOfRangeException for a Type outside its values.
    void Bounce(const JumpAnimationSettings& settings);
    // Without a skeleton or its animation state, logs the error and does nothing.
    void JumpSkeleton(const std::string& animation, float speed);

    Engine::Tweens::Tween _currentTween;
    Engine::Ref<Engine::Animation::SkeletonAnimation> _skeleton;
};

}  // namespace Quorvane::Entities::StateController::Handlers
