#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "framework/core/CoreObject.h"
#include "game/scenes/AssetPreloadingTask.h"

namespace Quorvane::Services
{

// Keeps the label downloads that are still loading. A task leaves the list at the first status
// notification that finds it no longer Loading. Root-scope singleton; main thread only.
class AssetPreloaderService final : public Core::CoreObject
{
public:
    // A new task over `download`, bound to the service's lifetime (disposing the service fails
    // it), added as below.
    std::shared_ptr<AssetPreloadingTask> AddTask(Engine::Assets::DownloadOperation download);
    // Appends `task` and watches its status until the service is disposed; returns it.
    std::shared_ptr<AssetPreloadingTask> AddTask(std::shared_ptr<AssetPreloadingTask> task);
    // Keeps only the tasks still Loading, in order.
    void CheckTasks();

    const std::vector<std::shared_ptr<AssetPreloadingTask>>& Tasks() const { return _tasks; }

private:
    std::vector<std::shared_ptr<AssetPreloadingTask>> _tasks;
};

// Downloads everything carrying an asset label, at most once per label per run: every request for
// a label gets the one task made for it, whatever it ended with, so a failed label is not retried.
// Root-scope singleton; main thread only.
class LabelLoadingService final : public Core::CoreObject
{
public:
    using Dependencies = Engine::DI::Deps<AssetPreloaderService, Engine::Assets::AssetSystem>;

    // Registers AssetPreloaderService, then this service, each as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    LabelLoadingService(std::shared_ptr<AssetPreloaderService> preloader,
                        std::shared_ptr<Engine::Assets::AssetSystem> assets);

    std::shared_ptr<AssetPreloadingTask> Preload(const std::string& label);

private:
    std::shared_ptr<AssetPreloaderService> _preloader;
    std::shared_ptr<Engine::Assets::AssetSystem> _assets;
    std::map<std::string, std::shared_ptr<AssetPreloadingTask>, std::less<>> _tasks;
};

}  // namespace Quorvane::Services
