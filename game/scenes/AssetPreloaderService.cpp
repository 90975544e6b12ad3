/*
 * Starts downloads by label and tracks the ones in progress. LabelLoadingService looks the label
 * up in its own map and only on a miss starts a download, which AssetPreloaderService wraps in a
 * task and lists until its status changes. The map keeps ended tasks, the list drops them.
 */
#include "game/scenes/AssetPreloaderService.h"

#include <algorithm>
#include <utility>

namespace Quorvane::Services
{

std::shared_ptr<AssetPreloadingTask> AssetPreloaderService::AddTask(
    Engine::Assets::DownloadOperation download)
{
    return AddTask(AssetPreloadingTask::Start(std::move(download), GetDisposeCancellationToken()));
}

std::shared_ptr<AssetPreloadingTask> AssetPreloaderService::AddTask(std::shared_ptr<AssetPreloadingTask> task)
{
    _tasks.push_back(task);
    // The callback can capture `this` because the subscription is registered with the service and
    // ends when the service is disposed.
    RegisterDisposable(task->Status().Subscribe([this](AssetPreloadingTask::EStatus) { CheckTasks(); }));
    return task;
}

void AssetPreloaderService::CheckTasks()
{
    // Runs inside a task's own status notification. A task made by Start survives its removal
    // here, because its watching coroutine holds a reference.
    std::erase_if(_tasks, [](const std::shared_ptr<AssetPreloadingTask>& task)
                  { return task->Status().Value() != AssetPreloadingTask::EStatus::Loading; });
}

void LabelLoadingService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<AssetPreloaderService>().AsSelf();
    builder.Register<LabelLoadingService>().AsSelf();
}

LabelLoadingService::LabelLoadingService(std::shared_ptr<AssetPreloaderService> preloader,
                                         std::shared_ptr<Engine::Assets::AssetSystem> assets)
    : _preloader(std::move(preloader))
    , _assets(std::move(assets))
{
}

std::shared_ptr<AssetPreloadingTask> LabelLoadingService::Preload(const std::string& label)
{
    if (const auto found = _tasks.find(label); found != _tasks.end())
    {
        return found->second;
    }
    // Stored only once the task exists: if starting the download throws, the label stays unknown
    // and the next request tries again.
    auto task = _preloader->AddTask(_assets->DownloadDependenciesAsync({label}));
    _tasks.emplace(label, task);
    return task;
}

}  // namespace Quorvane::Services
