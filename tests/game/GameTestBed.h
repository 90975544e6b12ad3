#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/ContentStorage.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "game/common/GameVersion.h"
#include "game/common/GlobalContextService.h"
#include "game/common/TypeModule.h"
#include "game/data/DataTypes.h"
#include "game/data/RemoteSettingsService.h"
#include "game/data/RuntimeProjectSettings.h"
#include "remote-settings/SettingsRecords.h"
#include "tests/remote-settings/MemoryTextResources.h"
#include "tests/support/HeadlessPlatform.h"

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

using RemoteSettings::Testing::MemoryTextResources;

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

// The platform of a remote-data service over a temporary persistent folder, without a server,
// with the game's types.
struct ServiceBed : Engine::Testing::HeadlessPlatform
{
    ScriptedRandom Random;

    // The application carries the game's build version, as the game's platform gives it.
    ServiceBed() : HeadlessPlatform(Common::TypeModuleName)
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
                {Registry, Files, App, Prefs, *Http, Random, resources},
                {RemoteSettings::EEnvironment::Production, ""}});
        return std::make_shared<Services::RemoteSettings::RemoteSettingsService>(std::move(setup),
                                                                                 std::move(context));
    }
};

}  // namespace Quorvane::Testing
