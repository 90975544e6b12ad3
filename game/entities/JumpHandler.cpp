/*
 * Turns the event streams of a state into calls of the virtual hooks Jump and OnFinish, and gives
 * derived handlers two ways to bounce: a punch of the position or a one-shot skeletal animation.
 * Initialize wires the streams once; from then on they drive the handler. A running punch lives in
 * the caller's tween variable, and a skeletal bounce needs the caller to check the result of
 * AnimationStateOf before it calls PlayBounce.
 */
#include "game/entities/JumpHandler.h"

#include "engine/tweens/PunchShakeTweens.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"
#include "game/entities/IState.h"

namespace Quorvane::Entities::StateController::Handlers
{

void JumpHandler::Initialize()
{
    auto* state = GetComponent<States::IState>();
    if (state == nullptr)
    {
        return;
    }
    RegisterDisposable(state->StateExit().Subscribe([this](const Engine::Unit&) { OnFinish(); }));
    // Ignores its argument, so one callback fits streams of different payloads. The flags below
    // are read only here; a later change to one adds or removes no subscription.
    const auto bounce = [this](const auto&) { Jump(); };
    if (JumpWhenRequireAttention)
    {
        RegisterDisposable(state->StateRequireAttention().Subscribe(bounce));
    }
    if (JumpWhenTaskStarted)
    {
        RegisterDisposable(state->StateTaskStarted().Subscribe(bounce));
    }
    if (JumpWhenInteractStarted)
    {
        RegisterDisposable(state->StateInteractStarted().Subscribe(bounce));
    }
    if (JumpWhenInteractProcessed)
    {
        RegisterDisposable(state->StateInteractTick().Subscribe(bounce));
    }
    if (JumpWhenStateEntered)
    {
        RegisterDisposable(state->StateEnter().Subscribe(bounce));
    }
}

void JumpHandler::Punch(Engine::Tweens::Tween& current)
{
    if (current.IsPlaying())
    {
        return;
    }
    current =
        Engine::Tweens::PunchPosition(GetSceneObject().GetTransform(), {0.0f, 0.3f, 0.0f}, 0.3f, 2, 1.0f);
}

Engine::Animation::SkeletonAnimation* JumpHandler::FindSkeleton() const
{
    return GetSceneObject().GetComponentInChildren<Engine::Animation::SkeletonAnimation>(true);
}

Engine::Animation::AnimationState* JumpHandler::AnimationStateOf(
    Engine::Animation::SkeletonAnimation* skeleton) const
{
    Engine::Animation::AnimationState* state = skeleton != nullptr ? skeleton->GetAnimationState() : nullptr;
    if (state == nullptr)
    {
        Logging::Log::Error("SkeletonAnimation or AnimationState is for: " +
                            Core::Extensions::SceneObjectExtensions::GetScenePath(GetSceneObject()));
    }
    return state;
}

void JumpHandler::PlayBounce(Engine::Animation::SkeletonAnimation& skeleton, const std::string& animation,
                             float speed, const std::string& resume, bool resumeLoop)
{
    // Dereferenced without a check: the caller must already hold a non-null animation state for
    // this skeleton.
    Engine::Animation::AnimationState& state = *skeleton.GetAnimationState();
    // Replaces the entry playing on track 0, so callers read its name and loop flag before this
    // call.
    state.SetAnimation(0, animation, false);
    if (!resume.empty())
    {
        state.AddAnimation(0, resume, resumeLoop, 0.0f);
    }
    skeleton.SetTimeScale(speed);
}

}  // namespace Quorvane::Entities::StateController::Handlers
