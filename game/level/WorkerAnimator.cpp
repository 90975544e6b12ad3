/*
 * Sits between a worker and its animated figure, passing state down and animation events up.
 * Subscriptions made in Initialize store the latest bag pose, work type and work direction in
 * fields, and Tick writes those fields to the figure's parameters each frame. Tick reads the
 * position saved by the previous LateTick, so the two must alternate, with Initialize run first to
 * supply the first position. While the work type is Hidden, Tick leaves the figure alone and runs
 * a timer that stands in for the clips' hit events.
 */
#include "game/level/WorkerAnimator.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/SkeletonComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/app-services/PauseService.h"
#include "game/level/DirectionalAnimator.h"
#include "game/level/MovementController.h"
#include "game/level/Resources.h"

namespace Quorvane::Services
{
namespace
{

constexpr const char* WorkSpeedMultiplier = "work_speed_multiplier";
constexpr const char* MoveSpeedMultiplier = "move_speed_multiplier";
constexpr const char* Speed = "speed";
constexpr const char* MotionType = "motion_type";
constexpr const char* InteractType = "interact_type";
constexpr const char* IdleAnimationType = "idle_animation_type";
constexpr const char* PlayAnimation = "play_animation";
constexpr const char* IdleAnimationTag = "idle_animation";

// Runs inside the constructor's initialiser list, so the list is taken once, from the objects that
// exist at that moment.
std::vector<Engine::Ref<Engine::Animation::SkeletonComponent>> SkeletonsBelow(
    const DirectionalAnimator& animator)
{
    std::vector<Engine::Ref<Engine::Animation::SkeletonComponent>> skeletons;
    for (auto* skeleton :
         animator.GetSceneObject().GetComponentsInChildren<Engine::Animation::SkeletonComponent>(true))
    {
        skeletons.emplace_back(skeleton);
    }
    return skeletons;
}

}  // namespace

void WorkerAnimator::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<WorkerAnimator>().AsSelf();
}

// The attachment controller is built from the `_animator` member because the parameter of the same
// role has already been moved from and is null. This relies on `_animator` being declared before
// `_attachmentController`, as members are initialised in declaration order.
WorkerAnimator::WorkerAnimator(std::shared_ptr<Worker> worker, std::shared_ptr<DirectionalAnimator> animator,
                               std::shared_ptr<Core::Services::PauseService> pauseService,
                               std::shared_ptr<Engine::Transform> transform)
    : _worker(std::move(worker))
    , _animator(std::move(animator))
    , _pauseService(std::move(pauseService))
    , _transform(std::move(transform))
    , _attachmentController(SkeletonsBelow(*_animator))
{
    RegisterDisposable(_animator->OnAnimationEvent().Subscribe([this](const std::string& name)
                                                               { _worker->OnAnimationEvent(name); }));
}

void WorkerAnimator::Initialize()
{
    CoreObject::Initialize();
    // Without this, the first Tick would measure its displacement from a default vector and write
    // a false speed and facing.
    _latestPosition = _transform->GetPosition();
    RegisterDisposable(
        _pauseService->IsPaused().Subscribe([this](bool paused) { _animator->Pause(paused); }));
    RegisterDisposable(_worker->OnBagChanged().Subscribe(
        [this](const Resources& bag)
        { SetMotionType(bag.IsEmpty() ? EMotionType::Normal : EMotionType::WithBag); }));
    RegisterDisposable(_worker->WorkTypeAndDirection.Subscribe(
        [this](const Worker::WorkPose& pose)
        {
            // The direction goes first, so it is already stored when the new work type takes
            // effect; Tick reads the two together.
            SetWorkDirection(pose.second);
            SetWorkType(pose.first);
        }));
}

void WorkerAnimator::Dispose()
{
    // The base call comes first because the subscribed callbacks dereference `_worker`; an event
    // arriving after the reset but before they end would hit a null pointer. Tick and LateTick
    // must not run after this, since they use the released pointers too.
    CoreObject::Dispose();
    _worker.reset();
    _transform.reset();
}

void WorkerAnimator::Tick()
{
    if (_workType == Worker::EWorkType::Hidden)
    {
        // The worker's work waits while the level is paused, and a shown figure's clips stop with
        // it; so do the made-up hits, or the state would play its hit feedback under a paused level.
        if (!_pauseService->IsPaused().Value() && _hiddenInteractTimer.Tick())
        {
            _worker->OnAnimationEvent(HiddenInteractEventName);
        }
        return;
    }

    _animator->SetFloat(WorkSpeedMultiplier, _worker->GetWorkSpeedModifier());
    _animator->SetFloat(MoveSpeedMultiplier, _worker->GetMovementController().GetSpeedModifier());
    float speed = 0.0f;
    if (_workType == Worker::EWorkType::None)
    {
        // The facing uses X and Y alone, while the speed is the length over all three axes. It is
        // distance per frame, not per second: a move of (0.03, 0.04, 0) writes a speed of 0.05
        // whatever the frame took.
        const Engine::Vector3 displacement = _transform->GetPosition() - _latestPosition;
        _animator->SetDireciton(displacement.XY(), false);
        speed = displacement.Magnitude();
    }
    else
    {
        // A worker pushed while it works keeps facing its work.
        _animator->SetDireciton(_workDirection, true);
    }
    _animator->SetFloat(Speed, speed);
    _animator->SetFloat(MotionType, static_cast<float>(_motionType));
    _animator->SetFloat(InteractType, static_cast<float>(_workType));
}

void WorkerAnimator::LateTick()
{
    // Runs during hidden work as well, so the first visible walking frame measures one frame's
    // move and not the whole hidden stretch.
    _latestPosition = _transform->GetPosition();
}

// Writes at once as well as storing, because Tick skips its parameter writes while the work is
// hidden.
void WorkerAnimator::SetMotionType(EMotionType motionType)
{
    _motionType = motionType;
    _animator->SetFloat(MotionType, static_cast<float>(motionType));
}

void WorkerAnimator::SetWorkType(Worker::EWorkType workType)
{
    _workType = workType;
    if (workType != Worker::EWorkType::Hidden)
    {
        _animator->SetFloat(InteractType, static_cast<float>(workType));
        return;
    }
    // Setting Hidden again while already hidden also lands here and pushes the next made-up hit
    // back by a full period.
    _hiddenInteractTimer.Restart(HiddenInteractPeriod);
    _animator->HideAll();
}

void WorkerAnimator::SetEquipType(const std::shared_ptr<const Engine::Sprite>& sprite)
{
    _attachmentController.Equip(EquipmentName, EquipmentName, sprite);
}

void WorkerAnimator::PlayIdleAnimation(EIdleAnimationType type)
{
    _animator->SetTrigger(PlayAnimation);
    // Tick does not rewrite this parameter, so the value stays until the next call.
    _animator->SetFloat(IdleAnimationType, static_cast<float>(type));
}

bool WorkerAnimator::IsPlayingIdleAnimation() const
{
    return _animator->IsPlayingTag(IdleAnimationTag);
}

}  // namespace Quorvane::Services
