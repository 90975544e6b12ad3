/*
 * Runs a wander loop of four tasks whose functions return true when finished. Update starts the
 * current task if needed, ticks it once and moves to the next when it is done, so at most one step
 * completes per frame. Choose sets the point Walk heads for, and Rest sets the timeout Wait counts
 * down.
 */
#include "game/entities/SimpleAnimal.h"

#include <cmath>

#include "engine/Runtime.h"

namespace Quorvane::Entities
{

void SimpleAnimal::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &SimpleAnimal::SimpleAnimalConstruct);
}

void SimpleAnimal::SimpleAnimalConstruct(std::shared_ptr<Engine::IRandom> random)
{
    _random = std::move(random);
}

void SimpleAnimal::Awake()
{
    // Adding the position must happen only once, or the box would shift again. A centre of (0, 0)
    // on an animal at (10, 4) becomes (10, 4) and stays there while the animal moves.
    Bounds.Center += GetSceneObject().GetTransform().GetPosition();
    _skeletonAnimation = Engine::Ref<Engine::Animation::SkeletonAnimation>(
        GetSceneObject().GetComponentInChildren<Engine::Animation::SkeletonAnimation>(true));
    const auto step = [this](bool (SimpleAnimal::*part)())
    {
        return std::make_unique<AISceneObjectFunctionTask>([this, part] { return (this->*part)(); },
                                                           Engine::Unit{});
    };
    // The array order is the loop order. The tasks capture this and are owned by the animal, so
    // they do not outlive it.
    _tasks = {step(&SimpleAnimal::Choose), step(&SimpleAnimal::Walk), step(&SimpleAnimal::Rest),
              step(&SimpleAnimal::Wait)};
}

void SimpleAnimal::Update()
{
    // Choose and Rest dereference the random source without a check of their own.
    if (_random == nullptr)
    {
        return;
    }
    Engine::SceneObject& object = GetSceneObject();
    AISceneObjectFunctionTask& task = *_tasks[_currentTaskIndex];
    if (!task.IsRunning())
    {
        task.Start(object);
    }
    if (task.Tick(object))
    {
        task.Stop(object);
        // Wraps from Wait at index 3 back to Choose at 0.
        _currentTaskIndex = (_currentTaskIndex + 1) % _tasks.size();
    }
}

bool SimpleAnimal::Choose()
{
    const Engine::Vector3 min = Bounds.Min();
    const Engine::Vector3 max = Bounds.Max();
    _nextPoint = {_random->Range(min.X, max.X), _random->Range(min.Y, max.Y)};
    Engine::Transform& transform = GetSceneObject().GetTransform();
    const Engine::Vector3 position = transform.GetPosition();
    const bool right = _nextPoint.X > position.X;
    Engine::Vector3 scale = transform.GetLocalScale();
    // Mirrors when both flags agree. Taking the absolute value first stops an earlier mirror from
    // being undone: with FlipHorizontal set, a scale of 2 or -2 becomes -2 walking right and 2
    // walking left. A point with equal X counts as left.
    scale.X = FlipHorizontal == right ? -std::abs(scale.X) : std::abs(scale.X);
    transform.SetLocalScale(scale);
    PlayLooping(_nextPoint.Y > position.Y ? MovementUpAnimation : MovementDownAnimation);
    return true;
}

bool SimpleAnimal::Walk()
{
    Engine::Transform& transform = GetSceneObject().GetTransform();
    const Engine::Vector3 position = transform.GetPosition();
    // MoveTowards does not overshoot, so a long frame lands on the point. At speed 5 a 0.02 s
    // frame moves 0.1 units; Z is kept.
    const Engine::Vector2 step = Engine::Vector2::MoveTowards(
        {position.X, position.Y}, _nextPoint, Speed * Engine::Runtime::Current().GetLoop().Time().DeltaTime);
    transform.SetPosition({step.X, step.Y, position.Z});
    return Engine::Vector2::Distance(step, _nextPoint) < 0.001f;
}

bool SimpleAnimal::Rest()
{
    PlayLooping(IdleAnimation);
    _idleTimeout = _random->Range(MinIdleTimeout, MaxIdleTimeout);
    return true;
}

bool SimpleAnimal::Wait()
{
    // Counting starts on the frame after Rest drew the timeout, and the test accepts values below
    // 0 because a time step seldom lands exactly on it.
    _idleTimeout -= Engine::Runtime::Current().GetLoop().Time().DeltaTime;
    return _idleTimeout <= 0.0f;
}

void SimpleAnimal::PlayLooping(const std::string& animation)
{
    Engine::Animation::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    // Without a skeleton the animal still walks and rests, just with no animation.
    if (skeleton != nullptr && skeleton->GetAnimationState() != nullptr)
    {
        skeleton->GetAnimationState()->SetAnimation(0, animation, true);
    }
}

}  // namespace Quorvane::Entities
