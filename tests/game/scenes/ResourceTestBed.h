#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentStorage.h"
#include "game/common/GlobalContextService.h"
#include "game/scenes/RuntimeResourceAssets.h"
#include "game/scenes/RuntimeResourcesService.h"
#include "tests/game/GameTestBed.h"

namespace Quorvane::Testing
{

// The game's content folder with a few more files held in memory (data assets and scenes that
// only these tests need); a file held in memory replaces a shipped one of the same key.
class OverlayStorage final : public Engine::Assets::ContentOverlay
{
public:
    explicit OverlayStorage(std::map<std::string, std::string> extra)
        : ContentOverlay(std::make_shared<Engine::Assets::ContentFolder>(ContentFolderPath()),
                         std::move(extra))
    {
    }
};

// A runtime with the game's types, an initialised asset system over the overlaid content, and a
// remote-data service over `remoteFiles` (record name to JSON text).
class ResourceBed
{
public:
    ResourceBed(std::map<std::string, std::string> extraContent,
                std::map<std::string, std::string> remoteFiles)
    {
        Core::DataAssets::RegisterRuntimeResourceTypes(_bed.Registry);
        _remoteFiles.Files["RemoteSettings/Production/DataVersion"] =
            R"({"Version": 1, "MinVersion": "0.0.1"})";
        for (auto& [name, text] : remoteFiles)
        {
            _remoteFiles.Files["RemoteSettings/Production/" + name] = text;
        }
        Assets = std::make_shared<Engine::Assets::AssetSystem>(
            _bed.Runtime, std::make_shared<OverlayStorage>(std::move(extraContent)), _bed.Types);
        auto initialized = Assets->Initialize();
        Remote = _bed.MakeService(_remoteFiles, std::make_shared<Services::GlobalContextService>());
        Remote->Initialize();
        Step();
        initialized.GetResult();
        Resources = std::make_shared<Services::RuntimeResourcesService>(Assets, Remote);
    }
    ~ResourceBed()
    {
        Resources.reset();
        Assets.reset();
    }

    void Step(int frames = 1) { _bed.Step(frames); }

    // Steps until `task` completes (at most 30 frames) and gives its result.
    template <class T>
    decltype(auto) Await(Engine::Task<T>& task)
    {
        for (int i = 0; i < 30 && !task.IsCompleted(); ++i)
        {
            Step();
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.GetResult();
    }

private:
    ServiceBed _bed;
    MemoryTextResources _remoteFiles;

public:
    std::shared_ptr<Engine::Assets::AssetSystem> Assets;
    std::shared_ptr<Services::RemoteSettings::RemoteSettingsService> Remote;
    std::shared_ptr<Services::RuntimeResourcesService> Resources;
};

}  // namespace Quorvane::Testing
