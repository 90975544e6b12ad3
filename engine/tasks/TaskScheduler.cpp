#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/core/Exceptions.h"

namespace Engine::Detail
{

namespace
{

// Which scheduler serves which loop, on this thread; schedulers add and remove themselves.
thread_local std::vector<std::pair<const Loop*, TaskScheduler*>> t_schedulers;

}  // namespace

thread_local constinit TaskScheduler::LastLookup TaskScheduler::t_last;

void LoopWaitBase::ThrowCanceled()
{
    throw OperationCanceledException();
}

void TaskScheduler::ThrowBadPhase()
{
    throw ArgumentOutOfRangeException("A wait needs a phase of the frame.");
}

TaskScheduler::TaskScheduler(Loop& loop) : _loop(loop)
{
    t_schedulers.emplace_back(&loop, this);
}

TaskScheduler::~TaskScheduler()
{
    std::erase_if(t_schedulers, [this](const auto& entry) { return entry.second == this; });
    if (t_last.Scheduler == this)
    {
        t_last = {};
    }
}

TaskScheduler& TaskScheduler::FindOrCreate(Loop& loop)
{
    TaskScheduler* found = nullptr;
    for (const auto& [entryLoop, scheduler] : t_schedulers)
    {
        if (entryLoop == &loop)
        {
            found = scheduler;
            break;
        }
    }
    if (found == nullptr)
    {
        auto created = std::make_shared<TaskScheduler>(loop);
        found = created.get();
        // The loop owns the handler and the handler owns the scheduler.
        new (&found->_keepAlive.Registration)
            Loop::HandlerRegistration(loop.AddHandler(EPhase::Time, [keep = std::move(created)] {}));
    }
    t_last = {&loop, found};
    return *found;
}

WaitQueue& TaskScheduler::CreateQueue(EPhase phase)
{
    auto& queue = _queues[static_cast<std::size_t>(phase)];
    queue = std::make_unique<WaitQueue>(_loop, phase);
    _loop.AddPoller(phase, queue.get());
    return *queue;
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

template <class T>
void WaitQueue::Lane<T>::Promote()
{
    // Put-off entries join the due ones in a later frame, not at the end of the run that put
    // them off: a queue created during its own phase is first polled a frame late.
    if (Due.empty())
    {
        std::swap(Due, Later);
    }
    else
    {
        Due.insert(Due.end(), Later.begin(), Later.end());
        Later.clear();
    }
}

bool WaitQueue::Poll()
{
    PromoteLater();
    _laterFrame = _loop.Time().FrameCount;
    // Entries queued while this runs go to the Later lists, so the Due lists keep their sizes.
    _running = true;
    RunHandles();
    RunWaits();
    _running = false;
    return false;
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
