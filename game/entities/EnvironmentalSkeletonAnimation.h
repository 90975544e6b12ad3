#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/SkeletonComponent.h"
#include "engine/content/ContentModel.h"
#include "engine/content/References.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "framework/effects/VFXService.h"
#include "game/entities/EnvironmentEffect.h"

namespace Quorvane::Entities
{

// A skeletal figure that wakes up when the ground near it is cleaned, later the farther it stands:
// it loops its idle animation, and a play waits the distance (in x and y) divided by 2.8 seconds,
// then switches to its switch animation once and loops its last one after it, and plays its
// effect at its own position. The figure is the first skeleton on the object or under it.
class EnvironmentalSkeletonAnimation final : public EnvironmentEffect,
                                             public Engine::DI::IInjectable,
                                             public Engine::DI::IInitializable
{
public:
    // Authored: the idle, switch and loop animations, in that order. Only a figure with exactly
    // three names switches; any other still loops its first and plays its effect.
    std::vector<std::string> SkeletonAnimations;
    // Authored: played once when the figure switches; may be empty.
    Engine::Content::AssetRef<Engine::Content::Template> ActivateVFX;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void EnvironmentalSkeletonAnimationConstruct(std::shared_ptr<Core::VFX::VFXService> vfxService);

    // Loops the first name on track 0. Without a name, or without a skeleton, the error is logged
    // once with the scene path and nothing plays.
    void Initialize() override;

    // Not awaited: the wait ends with the object.
    void Play(const Engine::Vector3& position) override;

private:
    Engine::Task<void> Switch(Engine::Vector3 position, Engine::CancellationToken token);

    Engine::Ref<Engine::Animation::SkeletonAnimation> _skeletonAnimation;
    std::shared_ptr<Core::VFX::VFXService> _vfxService;
};

}  // namespace Quorvane::Entities
