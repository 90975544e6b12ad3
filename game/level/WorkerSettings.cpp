/*
 * Copies the settings record and describes it to the type registry. The authored speed lives
 * twice, as the plain float that is read back out and as the observable Speed, and the registered
 * setter writes both.
 */
#include "game/level/WorkerSettings.h"

#include "engine/data/TypeRegistry.h"

namespace Quorvane::Services
{

WorkerSettings::WorkerSettings(const WorkerSettings& other)
    : TeleportFromVFX(other.TeleportFromVFX)
    , TeleportToVFX(other.TeleportToVFX)
    , Speed(other.Speed.Value())
    , _speed(other._speed)
{
}

WorkerSettings& WorkerSettings::operator=(const WorkerSettings& other)
{
    TeleportFromVFX = other.TeleportFromVFX;
    TeleportToVFX = other.TeleportToVFX;
    _speed = other._speed;
    // Setting the value instead of replacing the property keeps the target's own subscribers; it
    // comes last so they find the other members already copied.
    Speed.SetValue(other.Speed.Value());
    return *this;
}

void WorkerSettings::RegisterType(Engine::Data::TypeRegistry& registry, std::string name)
{
    // The authored speed reaches Speed through its setter, so Speed follows every read of the
    // designer data.
    registry.Register<WorkerSettings>(std::move(name))
        .Property(
            "_speed", [](const WorkerSettings& settings) { return settings._speed; },
            [](WorkerSettings& settings, float speed) { settings.SetAuthoredSpeed(speed); })
        .Field("TeleportFromVFX", &WorkerSettings::TeleportFromVFX)
        .Field("TeleportToVFX", &WorkerSettings::TeleportToVFX);
}

void WorkerSettings::SetAuthoredSpeed(float speed)
{
    _speed = speed;
    Speed.SetValue(speed);
}

}  // namespace Quorvane::Services
