/*
 * Plays occasional idle animations on a skeleton and returns it to its resting loop. Start records
 * the name of the resting animation, Update runs a random timer, and each time that fires TryIdle
 * compares track 0 with the recorded name before it plays anything.
 */
#include "game/entities/IdlePlayer.h"

#include "framework/extensions/RandomExtensions.h"

namespace Quorvane::Entities
{

void IdlePlayer::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &IdlePlayer::IdlePlayerConstruct);
}

void IdlePlayer::IdlePlayerConstruct(std::shared_ptr<Core::Audio::AudioService> audioService,
                                     std::shared_ptr<Engine::IRandom> random)
{
    _audioService = std::move(audioService);
    _random = std::move(random);
}

void IdlePlayer::Start()
{
    _animation = Engine::Ref<Engine::Animation::SkeletonAnimation>(
        GetSceneObject().GetComponentInChildren<Engine::Animation::SkeletonAnimation>(true));
    const Engine::Animation::AnimationState* state = _animation ? _animation->GetAnimationState() : nullptr;
    const Engine::Animation::TrackEntryPtr resting = state != nullptr ? state->GetCurrent(0) : nullptr;
    // With nothing on track 0 the name stays empty, and TryIdle then refuses every attempt.
    if (resting != nullptr)
    {
        _emptyAnimation = resting->GetAnimationName();
    }
}

void IdlePlayer::Update()
{
    if (!_timer)
    {
        // The scene may start the object before its scope injected it.
        if (_random == nullptr)
        {
            return;
        }
        _timer.emplace(MinTimeout, MaxTimeout, *_random);
    }
    if (_timer->Tick())
    {
        TryIdle();
    }
}

void IdlePlayer::TryIdle()
{
    Engine::Animation::AnimationState* state = _animation ? _animation->GetAnimationState() : nullptr;
    if (Animations.empty() || state == nullptr || _emptyAnimation.empty())
    {
        return;
    }
    const Engine::Animation::TrackEntryPtr current = state->GetCurrent(0);
    // A variant still playing also fails this test, so one lasting 12 s is not cut off by a pause
    // of 10 s.
    if (current == nullptr || current->GetAnimationName() != _emptyAnimation)
    {
        return;
    }
    const IdleAnimation variant = Core::Extensions::RandomExtensions::GetRandomItem(Animations, *_random);
    if (variant.Audio != nullptr && _audioService != nullptr)
    {
        _audioService->PlayOneShot(variant.Audio, 1.0f).Forget();
    }
    state->SetAnimation(0, variant.Animation, false);
    // Queued behind the variant with no extra delay. Once it takes over, track 0 carries the
    // resting name again and the next attempt can pass.
    state->AddAnimation(0, _emptyAnimation, true, 0.0f);
}

}  // namespace Quorvane::Entities
