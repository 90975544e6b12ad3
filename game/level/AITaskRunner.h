#pragma once

#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/scene/Ref.h"
#include "engine/streams/Subject.h"
#include "framework/app-services/PauseService.h"
#include "game/level/AITask.h"

namespace Quorvane::Services
{

// A walker's queue of AI steps, run head first: every frame the head is started when it is not
// running yet and ticked, and each step that is done is stopped and dropped, so a chain of actions
// and met waits runs within one frame up to the first step that is not done. Nothing runs while
// the level is paused (the running step stays running) or once the walker is destroyed.
//
// One per walker, in the walker's own scope, which ticks it every frame; the walker hands itself
// over through Initialize before the first tick. `TData` is the walker, a scene component; the
// runner keeps it only weakly. Main thread only.
//
// Steps may push onto the queue while they run. A step that resets the runner through a chain of
// notices (a reset that stops it and queues new steps) loses nothing: after a tick the runner
// drops and stops the head only while it is still the step it ticked, and otherwise goes on with
// the new head in the same frame.
template <class TData, class TTag>
class AITaskRunner final : public Engine::DI::ITickable
{
public:
    using StepPtr = std::shared_ptr<AITask<TData, TTag>>;

    using Dependencies = Engine::DI::Deps<Core::Services::PauseService>;
    explicit AITaskRunner(std::shared_ptr<Core::Services::PauseService> pauseService)
        : _gamePauseManager(std::move(pauseService))
    {
    }

    // The walker the steps act on.
    void Initialize(TData& data) { _data = Engine::Ref<TData>(&data).Lock(); }

    // Appends at the end of the queue.
    void PushTask(StepPtr task) { _queue.push_back(std::move(task)); }
    // Appends every step, in their order.
    void PushTasks(std::vector<StepPtr> tasks)
    {
        _queue.insert(_queue.end(), std::make_move_iterator(tasks.begin()),
                      std::make_move_iterator(tasks.end()));
    }
    // Inserts every step, in their order, right behind the current one, so they run next: the way
    // a running step extends its own chain. Throws InvalidOperationException on an empty queue.
    void PushTasksAfterCurrent(std::vector<StepPtr> tasks)
    {
        if (_queue.empty())
        {
            throw Engine::InvalidOperationException("There is no current task to push tasks after");
        }
        _queue.insert(std::next(_queue.begin()), std::make_move_iterator(tasks.begin()),
                      std::make_move_iterator(tasks.end()));
    }

    // The head of the queue, or null.
    AITask<TData, TTag>* GetCurrentTask() const { return _queue.empty() ? nullptr : _queue.front().get(); }
    int GetTaskCount() const { return static_cast<int>(_queue.size()); }
    // How many queued steps `matches` (called with the step) accepts.
    template <class Predicate>
    int GetTaskCount(Predicate matches) const
    {
        return static_cast<int>(std::count_if(_queue.begin(), _queue.end(),
                                              [&matches](const StepPtr& task) { return matches(*task); }));
    }

    // Passes the notice to the current step, when there is one.
    void SendEvent(std::string_view eventName)
    {
        if (!_queue.empty())
        {
            _queue.front()->SendEvent(eventName);
        }
    }

    // Empties the queue from its head, stopping each step that is running (steps that never
    // started are dropped without a Start or Stop), then emits OnReset. The walker's mover is not
    // touched: the walker resets it. A step must not reset the runner it runs in.
    void Reset()
    {
        const std::shared_ptr<TData> data = _data.lock();
        while (!_queue.empty())
        {
            const StepPtr task = std::move(_queue.front());
            _queue.pop_front();
            if (task->IsRunning() && data != nullptr)
            {
                task->Stop(*data);
            }
        }
        _onReset.OnNext({});
    }

    void Tick() override
    {
        if (_gamePauseManager->IsPaused().Value())
        {
            return;
        }
        const std::shared_ptr<TData> data = _data.lock();
        while (!_queue.empty() && data != nullptr && !data->IsDestroyed())
        {
            // Held here, so a step the queue lets go of while it runs stays whole until it returns.
            const StepPtr task = _queue.front();
            if (!task->IsRunning())
            {
                task->Start(*data);
                if (!IsHead(task))
                {
                    continue;
                }
            }
            if (!task->Tick(*data) || _queue.empty())
            {
                return;
            }
            if (IsHead(task))
            {
                _queue.pop_front();
                task->Stop(*data);
            }
        }
    }

    // After every Reset.
    const Engine::IObservable<Engine::Unit>& OnReset() const { return _onReset; }

private:
    bool IsHead(const StepPtr& task) const { return !_queue.empty() && _queue.front() == task; }

    std::shared_ptr<Core::Services::PauseService> _gamePauseManager;
    // Weak, as the Ref it was taken from: the walker owns its scope, and so this runner.
    std::weak_ptr<TData> _data;
    std::deque<StepPtr> _queue;
    Engine::Subject<Engine::Unit> _onReset;
};

}  // namespace Quorvane::Services
