/*
 * Plays a short random shake on a transform as one tween sequence. Shake turns a call away while
 * another is running, otherwise it hands Play to Run, which supplies the cancellation token. Play
 * picks a row from each table, builds six steps of x, rotation and y tweens side by side, waits
 * for them and restores the start pose if they finished. _state is the only guard between shakes
 * and is reset when Play's frame ends.
 */
#include "game/level/ShakeService.h"

#include <cstddef>
#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tweens/TransformTweens.h"
#include "engine/tweens/Tweens.h"

namespace Quorvane::Services
{

// In all three tables each row ends in 0, so the last step brings the x and y moves back to the
// start position. A new row needs the same ending, or the restore in Play would show as a jump.
const ShakeService::Table ShakeService::NumberSequenceForX{{
    {0.2f, -0.3f, 0.4f, -0.2f, 0.1f, 0.0f},
    {0.1f, -0.2f, 0.3f, -0.2f, 0.2f, 0.0f},
    {-0.1f, 0.3f, -0.2f, -0.1f, 0.2f, 0.0f},
    {-0.2f, 0.2f, -0.2f, -0.2f, 0.1f, 0.0f},
    {-0.3f, -0.1f, 0.3f, -0.1f, 0.2f, 0.0f},
}};

const ShakeService::Table ShakeService::NumberSequenceForRotate{{
    {-0.2f, 0.2f, -0.3f, -0.1f, 0.1f, 0.0f},
    {0.2f, -0.2f, 0.3f, 0.1f, -0.1f, 0.0f},
    {-0.1f, 0.3f, -0.2f, -0.1f, 0.2f, 0.0f},
    {0.1f, -0.2f, 0.3f, -0.2f, 0.2f, 0.0f},
    {0.3f, -0.2f, -0.1f, 0.1f, -0.3f, 0.0f},
}};

const ShakeService::Table ShakeService::NumberSequenceForY{{
    {-0.1f, 0.05f, -0.05f, 0.1f, -0.1f, 0.0f},
    {0.1f, -0.05f, 0.05f, -0.1f, 0.1f, 0.0f},
    {-0.05f, 0.1f, -0.1f, 0.05f, -0.05f, 0.0f},
    {0.05f, -0.1f, 0.1f, -0.05f, 0.05f, 0.0f},
    {-0.05f, 0.05f, -0.05f, 0.05f, -0.05f, 0.0f},
}};

ShakeService::ShakeService(std::shared_ptr<Engine::IRandom> random) : _random(std::move(random)) {}

void ShakeService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<ShakeService>().AsSelf();
}

Engine::Task<void> ShakeService::Shake(Engine::Transform& transform, float seconds, float intensity)
{
    if (_state == EState::Shaking)
    {
        // The caller gets a finished task, so awaiting it does not wait for the shake already
        // running.
        return Engine::CompletedTask();
    }
    // A Ref is captured instead of the transform's address, so that Play can tell after its wait
    // whether the object still exists.
    Engine::Ref<Engine::SceneObject> target(&transform.GetSceneObject());
    return Run([this, target, seconds, intensity](Engine::CancellationToken token)
               { return Play(target, seconds, intensity, std::move(token)); });
}

Engine::Task<void> ShakeService::Play(Engine::Ref<Engine::SceneObject> target, float seconds, float intensity,
                                      Engine::CancellationToken token)
{
    _state = EState::Shaking;
    // Waiting again however the shake ends: played out, stopped or failed.
    struct BackToWaiting
    {
        EState& State;
        ~BackToWaiting() { State = EState::Waiting; }
    } backToWaiting{_state};

    Engine::Transform& transform = target->GetTransform();
    const Engine::Vector3 startPosition = transform.GetPosition();
    const Engine::Quaternion startRotation = transform.GetRotation();
    // The lambda returns a row by value, and the const references below keep those copies alive
    // across the await. The tables are drawn from separately, so their rows combine freely.
    const auto pick = [this](const Table& table)
    { return table[static_cast<std::size_t>(_random->Range(0, static_cast<int>(table.size())))]; };
    const Sequence& x = pick(NumberSequenceForX);
    const Sequence& rotate = pick(NumberSequenceForRotate);
    const Sequence& y = pick(NumberSequenceForY);

    // A shake of 0.6 s has steps of 0.1 s. With intensity 2, an x row starting 0.2, -0.3 moves to
    // 0.4 and then -0.6 from the start position.
    const float step = seconds / static_cast<float>(x.size());
    Engine::Tweens::Sequence shake = Engine::Tweens::CreateSequence();
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        const float at = static_cast<float>(i) * step;
        // The appended x tween makes the sequence longer by one step; the other two are inserted
        // at that step's start time, so that all three run together and not one after another.
        shake.Append(Engine::Tweens::DoMoveX(transform, startPosition.X + intensity * x[i], step));
        shake.Insert(at, Engine::Tweens::DoRotate(transform, {0.0f, 0.0f, intensity * rotate[i]}, step));
        shake.Insert(at, Engine::Tweens::DoMoveY(transform, startPosition.Y + intensity * y[i], step));
    }
    shake.SetLink(*target);
    co_await shake.AwaitEnd(token);

    // `transform` refers into the object, so `target` must be checked again after the wait before
    // it is touched. A shake that was cut short is not complete and skips the restore.
    if (shake.IsComplete() && target)
    {
        transform.SetPosition(startPosition);
        transform.SetRotation(startRotation);
    }
}

}  // namespace Quorvane::Services
