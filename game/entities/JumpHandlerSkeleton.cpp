/*
 * Remembers what track 0 played at the first bounce that finds an entry there, hands that name to
 * PlayBounce at later bounces too, and sets it again when the state is left. Once taken, the
 * remembered name and loop flag are not replaced.
 */
#include "game/entities/JumpHandlerSkeleton.h"

namespace Quorvane::Entities::StateController::Handlers
{

void JumpHandlerSkeleton::Initialize()
{
    JumpHandler::Initialize();
    _skeleton = Engine::Ref<Engine::Animation::SkeletonAnimation>(FindSkeleton());
}

void JumpHandlerSkeleton::Jump()
{
    Engine::Animation::AnimationState* state = AnimationStateOf(_skeleton.Get());
    if (state == nullptr)
    {
        return;
    }
    const Engine::Animation::TrackEntryPtr current = state->GetCurrent(0);
    // The emptiness test keeps a later bounce from storing the bounce animation, which may by then
    // be the current entry.
    if (_originalAnimation.empty() && current != nullptr)
    {
        _originalAnimation = current->GetAnimationName();
        _originalAnimationLoop = current->GetLoop();
    }
    // A one-shot that already ended stays ended: the bounce keeps its own last pose.
    const bool done = (current == nullptr || current->IsComplete()) && !_originalAnimationLoop;
    PlayBounce(*_skeleton.Get(), Animation, Speed, done ? std::string() : _originalAnimation,
               _originalAnimationLoop);
}

void JumpHandlerSkeleton::OnFinish()
{
    // An empty name means no bounce has recorded an animation, so track 0 is left as it is.
    if (_originalAnimation.empty() || _skeleton.Get() == nullptr ||
        _skeleton.Get()->GetAnimationState() == nullptr)
    {
        return;
    }
    _skeleton.Get()->GetAnimationState()->SetAnimation(0, _originalAnimation, _originalAnimationLoop);
}

}  // namespace Quorvane::Entities::StateController::Handlers
