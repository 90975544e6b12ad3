#pragma once

#include <string>

#include "engine/content/ContentModel.h"
#include "engine/content/References.h"
#include "engine/streams/ReactiveProperty.h"

namespace Engine::Data
{
class TypeRegistry;
}

namespace Quorvane::Services
{

// A walker's designer record, one per walker scope: how fast it walks and what shows when it
// jumps. Copying it copies the values; the copy's Speed starts without subscribers.
class WorkerSettings
{
public:
    WorkerSettings() = default;
    WorkerSettings(const WorkerSettings& other);
    WorkerSettings& operator=(const WorkerSettings& other);

    // Registers the record under `name` with its authored members: "_speed", "TeleportFromVFX"
    // and "TeleportToVFX".
    static void RegisterType(Engine::Data::TypeRegistry& registry, std::string name);

    // Played where a walker leaves and where it lands when it jumps with effects; either may be
    // unset.
    Engine::Content::AssetRef<Engine::Content::Template> TeleportFromVFX;
    Engine::Content::AssetRef<Engine::Content::Template> TeleportToVFX;
    // World units a second before any factor: the authored speed, from the record's creation and
    // again from each read of its designer data.
    Engine::ReactiveProperty<float> Speed{DefaultSpeed};

private:
    static constexpr float DefaultSpeed = 10.0f;

    void SetAuthoredSpeed(float speed);

    float _speed = DefaultSpeed;
};

}  // namespace Quorvane::Services
