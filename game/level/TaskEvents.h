#pragma once

#include <memory>

namespace Quorvane::Services
{

class Task;

// The task queue's messages on the level scope's bus, published by TaskService right after its own
// TaskAdded and TaskRemoved; the task markers listen to them.

// A task was queued.
struct EventTaskAdded
{
    std::shared_ptr<Services::Task> Task;
};

// A finished task left the queue.
struct EventTaskRemoved
{
    std::shared_ptr<Services::Task> Task;
};

}  // namespace Quorvane::Services
