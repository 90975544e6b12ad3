/*
 * Runs the registered save migrations that fit a version change. The registry holds each
 * migration's name, range and factory; ProcessMigrations walks it in order with the save's last
 * version and the running one, and every match works on the root scope through the resolver.
 */
#include "game/save/MigrationService.h"

#include "engine/platform/Application.h"
#include "framework/logging/Log.h"
#include "game/common/GlobalContextService.h"

namespace Quorvane::Services
{

bool MigrationAttribute::Applies(const Common::GameVersion& from, const Common::GameVersion& to) const
{
    // Both versions must fit: with supported 1.0.0 to 1.4.0 and target 1.5.0 to 2.0.0, going from
    // 1.4.0 to 1.5.0 matches, while starting from 1.4.1 does not.
    return from >= MinSupportedVersion && from <= MaxSupportedVersion && to >= MinTargetVersion &&
           to <= MaxTargetVersion;
}

std::shared_ptr<MigrationRegistry> MigrationRegistry::Game()
{
    return std::make_shared<MigrationRegistry>();
}

void MigrationService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<MigrationService>().AsSelf().WithParameter(MigrationRegistry::Game());
}

MigrationService::MigrationService(Engine::DI::IObjectResolver& resolver,
                                   std::shared_ptr<GlobalContextService> globalContextService,
                                   const Engine::Application& app,
                                   std::shared_ptr<MigrationRegistry> registry)
    : _resolver(resolver)
    , _globalContextService(std::move(globalContextService))
    , _app(app)
    , _registry(std::move(registry))
{
}

void MigrationService::ProcessMigrations()
{
    if (!_globalContextService->IsVersionUpgraded)
    {
        return;
    }
    // The bootstrap sets both version members together; a missing one reads as the oldest save.
    const Common::GameVersion from =
        _globalContextService->UpgradedFromVersion.value_or(Common::GameVersion(0, 0, 0));
    const Common::GameVersion to(_app.GetVersion());
    for (const MigrationRegistry::Entry& entry : _registry->Entries())
    {
        // Every entry's migration is constructed, even one that does not apply, so effects on the
        // save belong in Process.
        const std::unique_ptr<IMigration> migration = entry.Create();
        if (!entry.Attribute.Applies(from, to))
        {
            continue;
        }
        Logging::Log::Info("Processing migration " + entry.Name);
        migration->Process(_resolver);
        Logging::Log::Info("Migration " + entry.Name + " processed");
    }
}

}  // namespace Quorvane::Services
