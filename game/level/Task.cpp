/*
 * Compares the count of ready reports with the assigned workers, and skips a completion that would
 * repeat the current status.
 */
#include "game/level/Task.h"

namespace Quorvane::Services
{

Task::Task(ITaskTarget& target) : _target(&target) {}

bool Task::IsAllWorkersReady() const
{
    return static_cast<std::size_t>(_readyWorkers) == _workers.size();
}

void Task::Complete()
{
    if (_status.Value() != ETaskStatus::Completed)
    {
        _status.SetValueAndForceNotify(ETaskStatus::Completed);
    }
}

}  // namespace Quorvane::Services
