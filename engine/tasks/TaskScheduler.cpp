#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/core/Exceptions.h"

namespace Engine::Detail
{

thread_local constinit WaitQueue* WaitQueue::t_running = nullptr;

void LoopWaitBase::ThrowCanceled()
{
    throw OperationCanceledException();
}

void TaskScheduler::ThrowBadPhase()
{
    throw ArgumentOutOfRangeException("A wait needs a phase of the frame.");
}

TaskScheduler::~TaskScheduler() = default;

TaskScheduler& TaskScheduler::Create(Loop& loop)
{
    auto created = std::make_unique<TaskScheduler>(loop);
    auto& scheduler = *created;
    loop.SetExtension(ELoopExtension::Tasks, std::move(created));
    return scheduler;
}

void TaskScheduler::Shutdown()
{
    // Unwinding coroutines may start other waits (which end at once) or resume coroutines that
    // were waiting on them; a few rounds settle everything a sane program leaves behind.
    constexpr int MaxRounds = 16;
    for (int round = 0; round < MaxRounds; ++round)
    {
        bool resumed = false;
        for (auto& queue : _queues)
        {
            if (queue != nullptr)
            {
                resumed = queue->Drain() || resumed;
            }
        }
        if (!resumed)
        {
            return;
        }
    }
}

std::size_t TaskScheduler::PendingWaitCount() const
{
    std::size_t count = 0;
    for (const auto& queue : _queues)
    {
        if (queue != nullptr)
        {
            count += queue->Size();
        }
    }
    return count;
}

WaitQueue& TaskScheduler::CreateQueue(EPhase phase)
{
    auto& queue = _queues[static_cast<std::size_t>(phase)];
    queue = std::make_unique<WaitQueue>(_loop, phase);
    _loop.AddPoller(phase, queue.get());
    return *queue;
}

WaitQueue& WaitQueue::Current(EPhase phase)
{
    return TaskScheduler::Current().Queue(phase);
}

void WaitQueue::Remove(LoopWaitBase& wait)
{
    for (auto* list : {&_waits.Due, &_waits.Later})
    {
        auto it = std::find(list->begin(), list->end(), &wait);
        if (it == list->end())
        {
            continue;
        }
        if (_running && list == &_waits.Due)
        {
            // Poll is walking this list: leave a hole that it drops afterwards.
            *it = nullptr;
            _removedWhileRunning = true;
        }
        else
        {
            list->erase(it);
        }
        return;
    }
}

bool WaitQueue::Poll()
{
    PromoteLater();
    _laterFrame = _loop.Time().FrameCount;
    // Entries queued while this runs go to the Later lists, so the Due lists keep their sizes.
    _running = true;
    WaitQueue* const outer = std::exchange(t_running, this);
    RunHandles();
    RunWaits();
    t_running = outer;
    _running = false;
    return false;
}

void WaitQueue::AddSlow(std::coroutine_handle<> awaiting, bool fromNextFrame)
{
    Push(_handles, awaiting, fromNextFrame);
}

void WaitQueue::AddSlow(LoopWaitBase* wait, bool fromNextFrame)
{
    Push(_waits, wait, fromNextFrame);
}

bool WaitQueue::Drain()
{
    _shuttingDown = true;
    auto handles = std::move(_handles.Due);
    handles.insert(handles.end(), _handles.Later.begin(), _handles.Later.end());
    _handles.Due.clear();
    _handles.Later.clear();
    auto waits = std::move(_waits.Due);
    waits.insert(waits.end(), _waits.Later.begin(), _waits.Later.end());
    _waits.Due.clear();
    _waits.Later.clear();

    for (const auto awaiting : handles)
    {
        awaiting.resume();
    }
    for (LoopWaitBase* wait : waits)
    {
        if (wait == nullptr)
        {
            continue;
        }
        wait->SetQueued(false);
        wait->Abandon();
        wait->Awaiting().resume();
    }
    return !handles.empty() || !waits.empty();
}

void WaitQueue::RunHandles()
{
    // Every due handle resumes. A resumed coroutine that waits again goes to Later, so the list
    // does not change under the loop.
    for (const auto awaiting : _handles.Due)
    {
        awaiting.resume();
    }
    _handles.Due.clear();
}

void WaitQueue::RunWaits()
{
    // Waits that are not over are compacted to the front in the same pass.
    const std::size_t count = _waits.Due.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        LoopWaitBase* wait = _waits.Due[i];
        if (wait == nullptr)
        {
            continue;  // a hole left by Remove
        }
        if (!wait->PollOnce())
        {
            _waits.Due[kept++] = wait;
            continue;
        }
        wait->SetQueued(false);
        // The resumption may destroy the wait: nothing touches it afterwards.
        wait->Awaiting().resume();
    }
    _waits.Due.resize(kept);
    if (_removedWhileRunning)
    {
        std::erase(_waits.Due, nullptr);
        _removedWhileRunning = false;
    }
}

}  // namespace Engine::Detail
