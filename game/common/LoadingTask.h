#pragma once

#include <memory>

#include "engine/tasks/Task.h"

namespace Quorvane::Services
{

// One step that prepares a freshly loaded scene; the scene loader keeps its window up while any
// pushed step is not done. Shared by the step's owner and the global context.
class LoadingTask
{
public:
    bool IsDone = false;

    // Marks the step done; nothing resets it.
    void Complete() { IsDone = true; }
};

class LoadingTaskExtensions
{
public:
    // A new loading task, pushed nowhere, that becomes done when `task` ends, whether it
    // succeeded, failed or was cancelled.
    template <class T>
    static std::shared_ptr<LoadingTask> ToLoadingTask(Engine::Task<T> task)
    {
        auto loadingTask = std::make_shared<LoadingTask>();
        CompleteWhenDone(std::move(task), loadingTask).Forget();
        return loadingTask;
    }

private:
    template <class T>
    static Engine::Task<void> CompleteWhenDone(Engine::Task<T> task, std::shared_ptr<LoadingTask> loadingTask)
    {
        try
        {
            co_await std::move(task);
        }
        catch (...)
        {
            // The step's own owner reports its failure; the loader only needs to know it ended.
        }
        loadingTask->Complete();
    }
};

}  // namespace Quorvane::Services
