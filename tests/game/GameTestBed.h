#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/Runtime.h"
#include "engine/assets/ContentStorage.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Preferences.h"
#include "game/common/GameVersion.h"
#include "game/common/GlobalContextService.h"
#include "game/common/TypeModule.h"
#include "game/data/DataTypes.h"
#include "game/data/RemoteSettingsService.h"
#include "game/data/RuntimeProjectSettings.h"
#include "remote-settings/SettingsRecords.h"
#include "tests/engine/platform/TempFolder.h"

namespace Quorvane::Testing
{

// The game's content folder in the source tree.
inline std::string ContentFolderPath()
{
    return QUORVANE_CONTENT_DIR;
}

// The registry the game reads its records and settings with.
inline void RegisterGameTypes(Engine::Data::TypeRegistry& registry)
{
    RemoteSettings::RegisterRemoteSettingsTypes(registry);
    DataObjects::RegisterDataTypes(registry);
    Settings::RegisterProjectSettingsTypes(registry);
}

// Built-in settings files by path without ending.
class MemoryTextResources final : public RemoteSettings::ITextResources
{
public:
    std::map<std::string, std::string, std::less<>> Files;
    std::optional<std::string> LoadText(std::string_view path) const override
    {
        const auto found = Files.find(path);
        return found == Files.end() ? std::nullopt : std::optional(found->second);
    }
};

// A random source that rolls the lowest value, or fails when asked to.
class ScriptedRandom final : public Engine::IRandom
{
public:
    bool Fail = false;
    float Range(float min, float) override { return Roll(min); }
    int Range(int min, int) override { return Roll(min); }
    std::uint32_t NextUInt32() override { return Roll(0u); }

private:
    template <class T>
    T Roll(T value)
    {
        if (Fail)
        {
            throw std::runtime_error("random source broken");
        }
        return value;
    }
};

// The platform of a remote-data service over a temporary persistent folder, without a server.
struct ServiceBed
{
    Engine::Testing::TempFolder Folder;
    Engine::Runtime Runtime;
    Engine::FileSystem Files{Folder.Path(), Folder.Path()};
    Engine::Application App{Runtime.GetLoop()};
    Engine::Preferences Prefs{Folder.Path()};
    Engine::HttpClient Http{Runtime.GetLoop()};
    ScriptedRandom Random;
    Engine::Data::TypeRegistry Registry{Common::TypeModuleName};

    // The application carries the game's build version, as the game's platform gives it.
    ServiceBed()
    {
        App.SetVersion(Common::GameVersion::BuildVersion());
        RegisterGameTypes(Registry);
    }

    std::shared_ptr<Services::RemoteSettings::RemoteSettingsService> MakeService(
        const RemoteSettings::ITextResources& resources,
        std::shared_ptr<Services::GlobalContextService> context)
    {
        auto setup = std::make_shared<Services::RemoteSettings::RemoteSettingsSetup>(
            Services::RemoteSettings::RemoteSettingsSetup{
                {Registry, Files, App, Prefs, Http, Random, resources},
                {RemoteSettings::EEnvironment::Production, ""}});
        return std::make_shared<Services::RemoteSettings::RemoteSettingsService>(std::move(setup),
                                                                                 std::move(context));
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            Runtime.Step(0.016f);
        }
    }
};

}  // namespace Quorvane::Testing
