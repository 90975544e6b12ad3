/*
 * Switches a skeletal figure from its idle to its active animations after a delay that grows with
 * distance from the cleaned spot. Initialize finds the skeleton and starts the idle loop; Play
 * launches a coroutine that waits, then changes the animations and fires the effect. The two
 * outcomes are independent, so a figure lacking a skeleton or the full set of names can still show
 * its effect.
 */
#include "game/entities/EnvironmentalSkeletonAnimation.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/tasks/LoopAwaitables.h"
#include "framework/effects/PositionProviders.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"

namespace Quorvane::Entities
{

void EnvironmentalSkeletonAnimation::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this,
                              &EnvironmentalSkeletonAnimation::EnvironmentalSkeletonAnimationConstruct);
}

void EnvironmentalSkeletonAnimation::EnvironmentalSkeletonAnimationConstruct(
    std::shared_ptr<Core::VFX::VFXService> vfxService)
{
    _vfxService = std::move(vfxService);
}

void EnvironmentalSkeletonAnimation::Initialize()
{
    _skeletonAnimation = Engine::Ref<Engine::Animation::SkeletonAnimation>(
        GetSceneObject().GetComponentInChildren<Engine::Animation::SkeletonAnimation>(true));
    Engine::Animation::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    // The level scope may start before the figure's object woke, which builds its skeleton.
    if (skeleton != nullptr)
    {
        skeleton->Initialize();
    }
    Engine::Animation::AnimationState* state = skeleton != nullptr ? skeleton->GetAnimationState() : nullptr;
    const auto fail = [this](const char* what)
    {
        Logging::Log::Error(std::string("EnvironmentalSkeletonAnimation has no ") + what + ": " +
                            Core::Extensions::SceneObjectExtensions::GetScenePath(GetSceneObject()));
    };
    // A figure authored without names would otherwise read past the end of its list.
    if (SkeletonAnimations.empty())
    {
        fail("animation names");
        return;
    }
    if (state == nullptr)
    {
        fail("skeleton");
        return;
    }
    state->SetAnimation(0, SkeletonAnimations.front(), true);
}

void EnvironmentalSkeletonAnimation::Play(const Engine::Vector3& position)
{
    // The position is captured by value because the wait can outlast the caller's vector.
    Run([this, position](Engine::CancellationToken token) { return Switch(position, token); }).Forget();
}

Engine::Task<void> EnvironmentalSkeletonAnimation::Switch(Engine::Vector3 position,
                                                          Engine::CancellationToken token)
{
    const Engine::Vector3 own = GetSceneObject().GetTransform().GetPosition();
    const float distance = std::hypot(own.X - position.X, own.Y - position.Y);
    // A figure 3 units across and 4 up from the spot is 5 away and waits about 1.79 seconds.
    co_await Engine::Delay(distance / 2.8f, token);
    // Looked up after the wait, as the skeleton may have gone in the meantime.
    Engine::Animation::AnimationState* state =
        _skeletonAnimation.Get() != nullptr ? _skeletonAnimation.Get()->GetAnimationState() : nullptr;
    // The exact count also keeps indexes 1 and 2 within the list.
    if (SkeletonAnimations.size() == 3 && state != nullptr)
    {
        state->SetAnimation(0, SkeletonAnimations[1], false);
        // Queued on the same track, so the loop follows the switch animation instead of replacing
        // it.
        state->AddAnimation(0, SkeletonAnimations[2], true, 0.0f);
    }
    const Engine::Content::Template* effect = ActivateVFX.Get();
    if (effect != nullptr && _vfxService != nullptr)
    {
        // The position is read now, so a figure that moved during the wait gets the effect where
        // it currently stands.
        _vfxService
            ->PlayOneShot(*effect,
                          std::make_shared<Core::VFX::StaticPositionProvider>(
                              GetSceneObject().GetTransform().GetPosition(), Engine::Quaternion::Identity()))
            .Forget();
    }
}

}  // namespace Quorvane::Entities
