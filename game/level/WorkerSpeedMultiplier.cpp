/*
 * Reads the walking-speed factor from the remote settings on each call and falls back to 1 when it
 * is missing or unusable.
 */
#include "game/level/WorkerSpeedMultiplier.h"

#include <cmath>
#include <string>

#include "framework/logging/Log.h"
#include "game/data/DataObjects.h"
#include "game/data/RemoteSettingsService.h"

namespace Quorvane::Services
{

void WorkerSpeedMultiplier::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<WorkerSpeedMultiplier>().AsSelf();
}

WorkerSpeedMultiplier::WorkerSpeedMultiplier(
    std::shared_ptr<RemoteSettings::RemoteSettingsService> remoteSettingsService)
    : _remoteSettingsService(std::move(remoteSettingsService))
{
}

float WorkerSpeedMultiplier::GetValue()
{
    // Looked up anew each time instead of cached here, so a changed record counts from the next
    // call.
    const auto settings = _remoteSettingsService->TryGetSync<DataObjects::FromBalancy::GameplaySettings>();
    if (settings == nullptr)
    {
        return 1.0f;
    }
    const float multiplier = settings->WorkerSpeedMultiplier;
    // NaN and infinity fail the first test, zero and negatives the second.
    if (std::isfinite(multiplier) && multiplier > 0.0f)
    {
        return multiplier;
    }
    // Never reset, so frame-by-frame calls log one line per instance.
    if (!_warned)
    {
        _warned = true;
        Logging::Log::Warning("GameplaySettings.WorkerSpeedMultiplier " + std::to_string(multiplier) +
                              " is not a positive number; walkers walk at their own speed");
    }
    return 1.0f;
}

}  // namespace Quorvane::Services
