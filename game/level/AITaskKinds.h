#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Runtime.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/level/AITask.h"

namespace Quorvane::Services
{

// The steps a walker's behaviour is made of. Each is an AITask over the walker `TData` with the
// owner's tag `TTag`; the worker's are AITask<Worker, Worker::ETaskTag>.

// Runs its action once, at its start, and is done in the same tick.
template <class TData, class TTag>
class AIActionTask final : public AITask<TData, TTag>
{
public:
    AIActionTask(std::function<void()> action, TTag tag)
        : AITask<TData, TTag>(tag)
        , _action(std::move(action))
    {
    }

    void Start(TData& data) override
    {
        AITask<TData, TTag>::Start(data);
        _action();
    }

private:
    std::function<void()> _action;
};

// Done on the first tick on which its function answers true. The stop action, when given, runs
// after the base Stop, however the step ended (done, or reset while running).
template <class TData, class TTag>
class AIFunctionTask final : public AITask<TData, TTag>
{
public:
    AIFunctionTask(std::function<bool()> function, TTag tag, std::function<void()> stopAction = {})
        : AITask<TData, TTag>(tag)
        , _function(std::move(function))
        , _stopAction(std::move(stopAction))
    {
    }

    bool Tick(TData& /*data*/) override { return _function(); }

    void Stop(TData& data) override
    {
        AITask<TData, TTag>::Stop(data);
        if (_stopAction)
        {
            _stopAction();
        }
    }

private:
    std::function<bool()> _function;
    std::function<void()> _stopAction;
};

// Waits `frames` ticks: done on its (frames + 1)-th tick, so a wait of 0 frames (or fewer) is done
// on its first. Only ticks count, so frames in which the runner stands (a paused level) do not.
template <class TData, class TTag>
class AITaskWaitForFrame final : public AITask<TData, TTag>
{
public:
    AITaskWaitForFrame(std::int32_t frames, TTag tag) : AITask<TData, TTag>(tag), _frames(frames) {}

    bool Tick(TData& /*data*/) override
    {
        if (_frames <= 0)
        {
            return true;
        }
        --_frames;
        return false;
    }

private:
    std::int32_t _frames;
};

// Waits `timeout` seconds of ticked frames: each tick that starts with time left lowers it by the
// frame's (scaled) time, and the first tick that starts with none left is done. So the step ends
// one frame after its time has run out, and frames in which the runner stands do not count.
template <class TData, class TTag>
class AITaskWaitForTime final : public AITask<TData, TTag>
{
public:
    AITaskWaitForTime(float timeout, TTag tag) : AITask<TData, TTag>(tag), _timeout(timeout) {}

    bool Tick(TData& /*data*/) override
    {
        if (_timeout <= 0.0f)
        {
            return true;
        }
        _timeout -= Engine::Runtime::Current().GetLoop().Time().DeltaTime;
        return false;
    }

private:
    float _timeout;
};

// A walker's movement request: the record its mover takes, with the members `Target` (made from a
// world point or a scene object), `PathMode` (an enumeration with `Exclusive`) and
// `PathBecameBlockedBehaviour`.
template <class TRequest>
concept MovementRequestRecord = std::default_initializable<TRequest> && requires(TRequest request)
{
    request.Target;
    request.PathMode;
    request.PathBecameBlockedBehaviour;
};

// A walker whose GetMovementController() gives its mover by reference: a mover that takes a
// TRequest through RequestMovement and answers IsReached once it stands (arrived, stopped or never
// sent anywhere).
template <class TData, class TRequest>
concept WalksWith = MovementRequestRecord<TRequest> && requires(TData& data, const TRequest& request)
{
    data.GetMovementController().RequestMovement(request);
    {
        data.GetMovementController().IsReached()
        } -> std::convertible_to<bool>;
};

// Walks to a scene object along the way-point graph, stopping on the way point before the
// object's own (path mode Exclusive), and is done once the mover stands. A target destroyed
// before the step starts sends the walker nowhere: the step is done as soon as its mover stands.
// The walker's mover is left as it is when the step stops; whoever resets the runner resets it.
template <class TData, class TTag, class TRequest>
requires WalksWith<TData, TRequest>
class AITaskMoveToObject final : public AITask<TData, TTag>
{
public:
    using EPathBecameBlockedBehaviour = decltype(TRequest::PathBecameBlockedBehaviour);

    AITaskMoveToObject(Engine::SceneObject& target, TTag tag, EPathBecameBlockedBehaviour behaviour)
        : AITask<TData, TTag>(tag)
        , _target(&target)
        , _behaviour(behaviour)
    {
    }

    void Start(TData& data) override
    {
        AITask<TData, TTag>::Start(data);
        if (Engine::SceneObject* target = _target.Get())
        {
            TRequest request;
            request.Target = *target;
            request.PathMode = decltype(TRequest::PathMode)::Exclusive;
            request.PathBecameBlockedBehaviour = _behaviour;
            data.GetMovementController().RequestMovement(request);
        }
    }

    bool Tick(TData& data) override { return data.GetMovementController().IsReached(); }

private:
    Engine::Ref<Engine::SceneObject> _target;
    EPathBecameBlockedBehaviour _behaviour;
};

// Walks to a world point with the given path mode, and is done once the mover stands.
template <class TData, class TTag, class TRequest>
requires WalksWith<TData, TRequest>
class AITaskMoveToVector final : public AITask<TData, TTag>
{
public:
    using EPathMode = decltype(TRequest::PathMode);
    using EPathBecameBlockedBehaviour = decltype(TRequest::PathBecameBlockedBehaviour);

    AITaskMoveToVector(const Engine::Vector3& target, TTag tag, EPathMode pathMode,
                       EPathBecameBlockedBehaviour behaviour)
        : AITask<TData, TTag>(tag)
        , _target(target)
        , _pathMode(pathMode)
        , _behaviour(behaviour)
    {
    }

    void Start(TData& data) override
    {
        AITask<TData, TTag>::Start(data);
        TRequest request;
        request.Target = _target;
        request.PathMode = _pathMode;
        request.PathBecameBlockedBehaviour = _behaviour;
        data.GetMovementController().RequestMovement(request);
    }

    bool Tick(TData& data) override { return data.GetMovementController().IsReached(); }

private:
    Engine::Vector3 _target;
    EPathMode _pathMode;
    EPathBecameBlockedBehaviour _behaviour;
};

}  // namespace Quorvane::Services
