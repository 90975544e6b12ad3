#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/IObjectResolver.h"
#include "game/common/GameVersion.h"

namespace Engine
{
class Application;
}

namespace Quorvane::Services
{

class GlobalContextService;

// The versions a migration applies to, every bound inclusive: saves last used by a version in
// [MinSupportedVersion, MaxSupportedVersion] meeting an application in [MinTargetVersion,
// MaxTargetVersion].
struct MigrationAttribute
{
    MigrationAttribute(std::string_view minSupported, std::string_view maxSupported,
                       std::string_view minTarget, std::string_view maxTarget)
        : MinSupportedVersion(minSupported)
        , MaxSupportedVersion(maxSupported)
        , MinTargetVersion(minTarget)
        , MaxTargetVersion(maxTarget)
    {
    }

    Common::GameVersion MinSupportedVersion;
    Common::GameVersion MaxSupportedVersion;
    Common::GameVersion MinTargetVersion;
    Common::GameVersion MaxTargetVersion;

    bool Applies(const Common::GameVersion& from, const Common::GameVersion& to) const;
};

// One step that brings the save (or anything reachable from the root scope) across a version
// change. It takes what it needs from `resolver`, the root scope, and asks for a write itself.
class IMigration
{
public:
    virtual ~IMigration() = default;
    virtual void Process(Engine::DI::IObjectResolver& resolver) = 0;
};

// The migrations the game knows, in the order they run when several apply.
class MigrationRegistry
{
public:
    struct Entry
    {
        std::string Name;
        MigrationAttribute Attribute;
        std::function<std::unique_ptr<IMigration>()> Create;
    };

    // The game's own list; it has no migration yet.
    static std::shared_ptr<MigrationRegistry> Game();

    template <class TMigration>
    MigrationRegistry& Add(std::string name, MigrationAttribute attribute)
    {
        _entries.push_back(
            {std::move(name), std::move(attribute), [] { return std::make_unique<TMigration>(); }});
        return *this;
    }

    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

// Runs the save migrations once, on a version change, from the bootstrap. A root-scope singleton.
class MigrationService final : public Engine::DI::IInitializable
{
public:
    using Dependencies = Engine::DI::Deps<Engine::DI::IObjectResolver, GlobalContextService,
                                          Engine::Application, MigrationRegistry>;

    // Registers the service with the game's migration list as a singleton of the root scope.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // `app` gives the running version and must outlive the service.
    MigrationService(Engine::DI::IObjectResolver& resolver,
                     std::shared_ptr<GlobalContextService> globalContextService,
                     const Engine::Application& app, std::shared_ptr<MigrationRegistry> registry);

    void Initialize() override {}

    // Without a version change, returns at once. Otherwise runs, in list order, each migration
    // whose range holds the save's last version and the running version, logging
    // "Processing migration {name}" before and "Migration {name} processed" after. A failing
    // migration is not caught: it ends the run and the migrations after it do not run.
    void ProcessMigrations();

private:
    Engine::DI::IObjectResolver& _resolver;
    std::shared_ptr<GlobalContextService> _globalContextService;
    const Engine::Application& _app;
    std::shared_ptr<const MigrationRegistry> _registry;
};

}  // namespace Quorvane::Services
