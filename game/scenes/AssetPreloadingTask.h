#pragma once

#include <memory>

#include "engine/assets/AssetOperation.h"
#include "engine/streams/ReactiveProperty.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace Quorvane::Services
{

// One running dependency download that windows can watch: its progress 0..1 and how it ended.
// Both values notify on every assignment, also with an unchanged value. Progress is read from the
// download once per frame, so a report may reach watchers a frame after the download made it.
// Shared by every requester of the same download; main thread only.
class AssetPreloadingTask final
{
public:
    enum class EStatus
    {
        Loading = 0,
        Completed = 1,
        Failed = 2,
    };

    // Starts watching `download` until it ends; Status turns Completed when it succeeds, Failed
    // when it fails or `token` is cancelled first (the download is then released).
    static std::shared_ptr<AssetPreloadingTask> Start(Engine::Assets::DownloadOperation download,
                                                      Engine::CancellationToken token);

    AssetPreloadingTask(const AssetPreloadingTask&) = delete;
    AssetPreloadingTask& operator=(const AssetPreloadingTask&) = delete;

    const Engine::IReadOnlyReactiveProperty<EStatus>& Status() const { return _status; }
    const Engine::IReadOnlyReactiveProperty<float>& Progress() const { return _progress; }

private:
    AssetPreloadingTask() = default;

    static Engine::Task<void> Watch(std::shared_ptr<AssetPreloadingTask> self,
                                    Engine::Assets::DownloadOperation download,
                                    Engine::CancellationToken token);
    void ForwardProgress(const Engine::Assets::DownloadOperation& download);

    Engine::ReactiveProperty<EStatus> _status{EStatus::Loading, Engine::EReactiveNotify::OnEverySet};
    Engine::ReactiveProperty<float> _progress{0.0f, Engine::EReactiveNotify::OnEverySet};
};

const char* ToString(AssetPreloadingTask::EStatus status);

}  // namespace Quorvane::Services
