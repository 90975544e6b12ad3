#pragma once

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/tasks/Task.h"
#include "framework/audio/MusicService.h"
#include "framework/core/CoreObject.h"
#include "game/common/GlobalContextService.h"
#include "game/scenes/RuntimeResourcesService.h"

namespace Quorvane::Services
{

// Picks the music of a core level: the level's own playlist when its scene folder has one, else
// its location's, handed to the music player, which owns it from then on. The music is not stopped
// when the level ends; it plays until the next scene sets its own. A playlist that fails to load
// leaves the music as it was. Lives with the core level's scope; main thread only.
class GameplayMusicService final : public Core::CoreObject
{
public:
    using Dependencies =
        Engine::DI::Deps<GlobalContextService, Core::Audio::MusicService, RuntimeResourcesService>;
    GameplayMusicService(std::shared_ptr<GlobalContextService> context,
                         std::shared_ptr<Core::Audio::MusicService> music,
                         std::shared_ptr<RuntimeResourcesService> resources);

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Starts loading the playlist of the current level; does not wait for it.
    void Initialize() override;

private:
    Engine::Task<void> LoadPlaylist(Engine::CancellationToken token);

    std::shared_ptr<GlobalContextService> _context;
    std::shared_ptr<Core::Audio::MusicService> _music;
    std::shared_ptr<RuntimeResourcesService> _resources;
};

}  // namespace Quorvane::Services
