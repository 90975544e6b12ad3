#pragma once

#include <cstdint>
#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "framework/core/CoreObject.h"
#include "framework/time/Timer.h"
#include "game/level/SkeletonAttachmentController.h"
#include "game/level/Worker.h"

namespace Engine
{
class Transform;
}

namespace Quorvane::Core::Services
{
class PauseService;
}

namespace Quorvane::Services
{

class DirectionalAnimator;

// Drives a worker's figure from what the worker does, and turns the figure's work hits back into
// hits on the worker. Every frame it writes the walk (facing from the displacement since the last
// frame, "speed" as that displacement's length), the carried-bag pose, the work animation and its
// facing, and the speed factors of the worker's boosters; the level's pause pauses the figure.
// The names of the animation events the figure's clips call reach Worker::OnAnimationEvent.
//
// Hidden work (the worker is inside the object) hides the figure; a hit is then made up every
// HiddenInteractPeriod seconds of unpaused play, so the state still hears hits.
//
// One per worker scope, which initialises it, ticks it and late-ticks it every frame. Main
// thread only.
class WorkerAnimator final : public Core::CoreObject,
                             public Engine::DI::ITickable,
                             public Engine::DI::ILateTickable
{
public:
    // The walk animation's pose. Written as "motion_type".
    enum class EMotionType : std::int32_t
    {
        Normal = 0,
        WithBag = 1,
    };

    // A one-shot animation played while the worker stands. Written as "idle_animation_type".
    enum class EIdleAnimationType : std::int32_t
    {
        Happy = 0,
    };

    // How often hidden work makes up a hit.
    static constexpr float HiddenInteractPeriod = 0.95f;
    // The event name of a made-up hit.
    static constexpr const char* HiddenInteractEventName = "interact";
    // The figure's slot and attachment that show a carried item.
    static constexpr const char* EquipmentName = "item";

    using Dependencies =
        Engine::DI::Deps<Worker, DirectionalAnimator, Core::Services::PauseService, Engine::Transform>;

    // Registers the driver as a singleton of the worker's scope, as itself.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // `transform` is the worker's. Forwards the figure's animation events to the worker from now
    // until disposal. The attachment controller takes every skeleton below the figure's object,
    // inactive ones included.
    WorkerAnimator(std::shared_ptr<Worker> worker, std::shared_ptr<DirectionalAnimator> animator,
                   std::shared_ptr<Core::Services::PauseService> pauseService,
                   std::shared_ptr<Engine::Transform> transform);

    // Takes the worker's position as the last one, and follows until disposal the pause flag, the
    // worker's bag (the bag pose while it is not empty) and its work pose, whose current value
    // applies at once.
    void Initialize() override;

    // Ends the subscriptions, then lets go of the worker and its transform: the worker may hold
    // its driver, and both hold the worker's object. The figure's operations still work.
    void Dispose() override;

    // Writes the frame's parameters and facing, or, during hidden work, makes up the hits that
    // are due.
    void Tick() override;
    // Takes the worker's position for the next frame's displacement.
    void LateTick() override;

    void SetMotionType(EMotionType motionType);
    // Any type but Hidden is written as "interact_type" at once. Hidden hides the figure and
    // starts the count towards the first made-up hit from a full period.
    void SetWorkType(Worker::EWorkType workType);
    // The facing while working.
    void SetWorkDirection(Engine::Vector2 direction) { _workDirection = direction; }
    // Shows `sprite` as the carried item on every skeleton of the figure. A null sprite is an
    // ArgumentNullException.
    void SetEquipType(const std::shared_ptr<const Engine::Sprite>& sprite);

    // Triggers the one-shot animation `type`.
    void PlayIdleAnimation(EIdleAnimationType type);
    // Whether the figure is in a state tagged "idle_animation".
    bool IsPlayingIdleAnimation() const;

private:
    std::shared_ptr<Worker> _worker;
    std::shared_ptr<DirectionalAnimator> _animator;
    std::shared_ptr<Core::Services::PauseService> _pauseService;
    std::shared_ptr<Engine::Transform> _transform;
    Engine::Vector3 _latestPosition;
    EMotionType _motionType = EMotionType::Normal;
    Worker::EWorkType _workType = Worker::EWorkType::None;
    Engine::Vector2 _workDirection;
    Core::Timer _hiddenInteractTimer{HiddenInteractPeriod, -1};
    SkeletonAttachmentController _attachmentController;
};

}  // namespace Quorvane::Services
