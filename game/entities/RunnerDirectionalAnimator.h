#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/animation/SkeletonComponent.h"
#include "engine/di/Deps.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/app-services/PauseService.h"
#include "framework/core/CoreObject.h"
#include "game/level/DirectionalAnimator.h"

namespace Quorvane::Entities
{

// Turns a runner's two-view figure towards its walking direction: the view's first direct child
// whose name contains "down" (any case) draws the downward directions, the first containing "up"
// the upward ones, and the right-hand directions mirror both views. A view authored mirrored (a
// negative x scale) keeps its mirror under the flips. While the level is paused every skeletal
// animation of the figure holds (time scale 0); otherwise it runs at time scale 1. A service of
// the runner's scope; main thread only.
class RunnerDirectionalAnimator final : public Core::CoreObject
{
public:
    using EDirection = Services::DirectionalAnimator::EDirection;

    // What a direction shows: the view to make active and whether the views are mirrored.
    struct DirectionSettings
    {
        Engine::Ref<Engine::SceneObject> ActiveState;
        bool FlipX = false;
    };

    using Dependencies = Engine::DI::Deps<Engine::Ref<Engine::SceneObject>, Core::Services::PauseService>;
    // Takes the skeletal animations of `view` and its descendants (inactive ones included) and the
    // two views with their authored mirroring. Throws InvalidOperationException "Sequence contains
    // no matching element" when `view` has no direct child for "down" or for "up".
    RunnerDirectionalAnimator(const Engine::Ref<Engine::SceneObject>& view,
                              std::shared_ptr<Core::Services::PauseService> pauseService);

    // Follows the pause for the animator's lifetime.
    void Initialize() override;

    // Shows the view of `direction` (the other one hidden) and mirrors both as it says.
    void SetDireciton(EDirection direction);
    // Shows the direction `vector` points to (DirectionalAnimator::DirectionOf). Throws
    // ArgumentOutOfRangeException for a component that is not a number.
    void SetDireciton(Engine::Vector2 vector);

private:
    Engine::Ref<Engine::SceneObject> _view;
    std::shared_ptr<Core::Services::PauseService> _pauseService;
    std::vector<Engine::Ref<Engine::Animation::SkeletonAnimation>> _skeletonAnimations;
    Engine::Ref<Engine::SceneObject> _downLeftView;
    Engine::Ref<Engine::SceneObject> _upLeftView;
    std::array<Engine::Ref<Engine::SceneObject>, 2> _views;
    // Per view, in _views order: -1 for a view authored mirrored, else 1.
    std::array<float, 2> _initialFlips{1.0f, 1.0f};
    // Indexed by EDirection.
    std::array<DirectionSettings, 5> _directionSettings;
};

}  // namespace Quorvane::Entities
