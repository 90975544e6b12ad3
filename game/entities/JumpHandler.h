#pragma once

#include <string>

#include "engine/animation/SkeletonComponent.h"
#include "engine/di/EntryPoints.h"
#include "engine/tweens/Tween.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"

namespace Quorvane::Entities::StateController::Handlers
{

// The bounce handler of a state, on the state's own object: the kind the state's JumpHandlerType
// names gives the object a short bounce when a task is queued for it, when work on it starts, at
// every work hit, when it is asked for attention and, when chosen, when the state is entered; and
// settles it when the state is left. It is not muted during a restore. Initialised by the level
// scope's scene injector; a handler initialised after its state was entered does not bounce for
// that entry.
class JumpHandler : public Core::CoreComponent, public Core::IAutoInject, public Engine::DI::IInitializable
{
public:
    // Authored: the moments that bounce.
    bool JumpWhenRequireAttention = true;
    bool JumpWhenTaskStarted = true;
    bool JumpWhenInteractStarted = true;
    bool JumpWhenInteractProcessed = true;
    bool JumpWhenStateEntered = false;

    // Follows the state on the same object until the handler is disposed: its exit finishes the
    // bounce, each chosen moment bounces. Without a state there it does nothing.
    void Initialize() override;

protected:
    // The state was left.
    virtual void OnFinish() {}
    virtual void Jump() {}

    // Punches the object's local position up and back, unless `current` still runs: bounces do
    // not stack. `current` then holds the new punch.
    void Punch(Engine::Tweens::Tween& current);
    // The first skeleton on the object or under it, inactive ones included; null when none.
    Engine::Animation::SkeletonAnimation* FindSkeleton() const;
    // The skeleton's animation state; without one, logs the error with the object's scene path.
    Engine::Animation::AnimationState* AnimationStateOf(Engine::Animation::SkeletonAnimation* skeleton) const;
    // Plays `animation` once on track 0 at `speed`; what played before plays again after it, as
    // it looped, when `resume` names it.
    static void PlayBounce(Engine::Animation::SkeletonAnimation& skeleton, const std::string& animation,
                           float speed, const std::string& resume, bool resumeLoop);
};

// Never bounces.
class JumpHandlerNone final : public JumpHandler
{
};

}  // namespace Quorvane::Entities::StateController::Handlers
