#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/SkeletonComponent.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Ref.h"
#include "framework/audio/AudioService.h"
#include "framework/core/IAutoInject.h"
#include "framework/time/RandomRangeTimer.h"

namespace Quorvane::Entities
{

// Brings a resting figure to life: after each random pause between MinTimeout and MaxTimeout it
// plays one of its idle variants once on track 0 of the first skeleton on the object or under it,
// with the variant's sound, and then loops the resting animation again. The resting animation is
// what track 0 plays when the object starts; while the figure plays anything else, the attempt is
// skipped until the next pause ends. Pauses and picks come from the injected random source.
class IdlePlayer final : public Engine::Component, public Core::IAutoInject, public Engine::DI::IInjectable
{
public:
    struct IdleAnimation
    {
        std::string Animation;
        // Played once with the animation; may be empty.
        Engine::Audio::AudioClipPtr Audio;
    };

    // Authored: the variants and the bounds of the pause, in seconds.
    std::vector<IdleAnimation> Animations;
    float MinTimeout = 10.0f;
    float MaxTimeout = 20.0f;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void IdlePlayerConstruct(std::shared_ptr<Core::Audio::AudioService> audioService,
                             std::shared_ptr<Engine::IRandom> random);

    void Start() override;
    // Nothing before the injection.
    void Update() override;

private:
    void TryIdle();

    Engine::Ref<Engine::Animation::SkeletonAnimation> _animation;
    std::string _emptyAnimation;
    std::optional<Core::RandomRangeTimer> _timer;
    std::shared_ptr<Core::Audio::AudioService> _audioService;
    std::shared_ptr<Engine::IRandom> _random;
};

}  // namespace Quorvane::Entities
