#pragma once

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/tasks/Task.h"
#include "framework/audio/MusicService.h"
#include "framework/core/CoreObject.h"
#include "game/scenes/RuntimeResourcesService.h"

namespace Quorvane::Services
{

// Plays the map's playlist through the music player from the map scope's start. A playlist that
// fails to load leaves the music as it was. Main thread only.
class MapMusicService final : public Core::CoreObject
{
public:
    using Dependencies = Engine::DI::Deps<Core::Audio::MusicService, RuntimeResourcesService>;
    MapMusicService(std::shared_ptr<Core::Audio::MusicService> music,
                    std::shared_ptr<RuntimeResourcesService> resources);

    // A singleton of the map scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Starts loading the map playlist; does not wait for it.
    void Initialize() override;

private:
    Engine::Task<void> LoadPlaylist(Engine::CancellationToken token);

    std::shared_ptr<Core::Audio::MusicService> _music;
    std::shared_ptr<RuntimeResourcesService> _resources;
};

}  // namespace Quorvane::Services
