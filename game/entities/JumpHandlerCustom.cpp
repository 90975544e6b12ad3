/*
 * Gives each enabled moment of the state its own settings and picks the kind of bounce from their
 * Type when the moment comes. Initialize does the wiring itself and does not call the base
 * version, so Jump and OnFinish play no part here. Punches of all moments share one tween, so a
 * punch asked for by one moment is dropped while another's still runs.
 */
#include "game/entities/JumpHandlerCustom.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "game/entities/IState.h"

namespace Quorvane::Entities::StateController::Handlers
{

void JumpHandlerCustom::Initialize()
{
    _skeleton = Engine::Ref<Engine::Animation::SkeletonAnimation>(FindSkeleton());
    auto* state = GetComponent<States::IState>();
    if (state == nullptr)
    {
        return;
    }
    // `settings` refers to a member of this handler, not to a copy, so it stays valid after this
    // call and a bounce uses the values the member holds at that time.
    const auto follow = [this](const auto& stream, const JumpAnimationSettings& settings)
    { RegisterDisposable(stream.Subscribe([this, &settings](const auto&) { Bounce(settings); })); };
    if (JumpWhenTaskStarted)
    {
        follow(state->StateTaskStarted(), WhenTaskStarted);
    }
    if (JumpWhenInteractStarted)
    {
        follow(state->StateInteractStarted(), WhenInteractStarted);
    }
    if (JumpWhenInteractProcessed)
    {
        follow(state->StateInteractTick(), WhenInteractProcessed);
    }
    if (JumpWhenRequireAttention)
    {
        follow(state->StateRequireAttention(), WhenRequireAttention);
    }
    if (JumpWhenStateEntered)
    {
        follow(state->StateEnter(), WhenStateEntered);
    }
}

void JumpHandlerCustom::HandleDestroyed()
{
    JumpHandler::HandleDestroyed();
    if (_currentTween.IsPlaying())
    {
        _currentTween.Kill();
    }
}

void JumpHandlerCustom::Bounce(const JumpAnimationSettings& settings)
{
    switch (settings.Type)
    {
        case JumpAnimationSettings::EJumpAnimationType::Tween:
            Punch(_currentTween);
            return;
        case JumpAnimationSettings::EJumpAnimationType::Skeleton:
            JumpSkeleton(settings.Animation, settings.AnimationSpeed);
            return;
    }
    // Both named values return above, so this is reached only by a stored number outside them,
    // such as 2.
    throw Engine::ArgumentOutOfRangeException("Type: " +
                                              std::to_string(static_cast<std::int32_t>(settings.Type)));
}

void JumpHandlerCustom::JumpSkeleton(const std::string& animation, float speed)
{
    Engine::Animation::AnimationState* state = AnimationStateOf(_skeleton.Get());
    if (state == nullptr)
    {
        return;
    }
    // Read before PlayBounce, which replaces this entry. On an empty track the name passed on is
    // empty, so nothing is queued after the bounce.
    const Engine::Animation::TrackEntryPtr current = state->GetCurrent(0);
    PlayBounce(*_skeleton.Get(), animation, speed,
               current != nullptr ? current->GetAnimationName() : std::string(),
               current != nullptr && current->GetLoop());
}

}  // namespace Quorvane::Entities::StateController::Handlers
