#pragma once

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"

namespace Quorvane::Services::RemoteSettings
{
class RemoteSettingsService;
}

namespace Quorvane::Services
{

// The remote factor on the walking speed of every walker of a level, the WorkerSpeedMultiplier of
// the GameplaySettings record. One per level scope, read by each walker's mover every frame; main
// thread only.
class WorkerSpeedMultiplier final
{
public:
    using Dependencies = Engine::DI::Deps<RemoteSettings::RemoteSettingsService>;

    // Registers the reader as a singleton of the level scope, as itself.
    static void Install(Engine::DI::ContainerBuilder& builder);

    explicit WorkerSpeedMultiplier(
        std::shared_ptr<RemoteSettings::RemoteSettingsService> remoteSettingsService);

    // The record's multiplier as it is now; 1 while the record is not available. A value that is
    // not a positive finite number would stop every walker (or send them off at no time), so it
    // counts as 1 too, with one warning in the level's log.
    float GetValue();

private:
    std::shared_ptr<RemoteSettings::RemoteSettingsService> _remoteSettingsService;
    bool _warned = false;
};

}  // namespace Quorvane::Services
