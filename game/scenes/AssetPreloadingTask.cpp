/*
 * Turns a polled download into two observable values. Start creates the task and launches a
 * coroutine that wakes each frame, copies the progress and, after the loop, sets the status once
 * as its last step.
 */
#include "game/scenes/AssetPreloadingTask.h"

#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/tasks/LoopAwaitables.h"

namespace Quorvane::Services
{

std::shared_ptr<AssetPreloadingTask> AssetPreloadingTask::Start(Engine::Assets::DownloadOperation download,
                                                                Engine::CancellationToken token)
{
    std::shared_ptr<AssetPreloadingTask> task(new AssetPreloadingTask());
    task->_progress.SetValueAndForceNotify(0.0f);
    // The coroutine holds its own reference, so the download is watched to its end even if the
    // caller drops the returned task.
    Watch(task, std::move(download), std::move(token)).Forget();
    return task;
}

Engine::Task<void> AssetPreloadingTask::Watch(std::shared_ptr<AssetPreloadingTask> self,
                                              Engine::Assets::DownloadOperation download,
                                              Engine::CancellationToken token)
{
    bool canceled = false;
    try
    {
        // A download that is already done skips the loop, leaving Progress at 0 while Status still
        // ends. Watchers must take the end from Status, not from Progress reaching 1.
        while (!download.IsDone())
        {
            co_await Engine::NextFrame(token);
            // Read after the wait, so the value of the frame in which the download finishes is
            // still forwarded.
            self->ForwardProgress(download);
        }
    }
    catch (const Engine::OperationCanceledException&)
    {
        canceled = true;
    }
    if (canceled)
    {
        if (download.IsValid())
        {
            download.Release();
        }
        self->_status.SetValue(EStatus::Failed);
        co_return;
    }
    self->_status.SetValue(download.Status() == Engine::Assets::EOperationStatus::Succeeded
                               ? EStatus::Completed
                               : EStatus::Failed);
}

void AssetPreloadingTask::ForwardProgress(const Engine::Assets::DownloadOperation& download)
{
    // The property notifies on every assignment, so without this test watchers would be called
    // each frame of a stalled download.
    if (download.Progress() != _progress.Value())
    {
        _progress.SetValue(download.Progress());
    }
}

const char* ToString(AssetPreloadingTask::EStatus status)
{
    switch (status)
    {
        case AssetPreloadingTask::EStatus::Loading:
            return "Loading";
        case AssetPreloadingTask::EStatus::Completed:
            return "Completed";
        case AssetPreloadingTask::EStatus::Failed:
            return "Failed";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

}  // namespace Quorvane::Services
