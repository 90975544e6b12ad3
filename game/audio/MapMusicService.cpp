/*
 * Loads the map's playlist in the background and gives it to the music player. Unlike in a level
 * there is no choice to make: the resources service is asked for one fixed playlist.
 */
#include "game/audio/MapMusicService.h"

namespace Quorvane::Services
{

MapMusicService::MapMusicService(std::shared_ptr<Core::Audio::MusicService> music,
                                 std::shared_ptr<RuntimeResourcesService> resources)
    : _music(std::move(music))
    , _resources(std::move(resources))
{
}

void MapMusicService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<MapMusicService>().AsSelf();
}

void MapMusicService::Initialize()
{
    Run([this](Engine::CancellationToken token) { return LoadPlaylist(token); }).Forget();
}

Engine::Task<void> MapMusicService::LoadPlaylist(Engine::CancellationToken token)
{
    RuntimeResourcesService::Handle<Core::DataAssets::PlaylistAsset> playlist =
        co_await _resources->LoadMapPlaylist(token);
    // A null handle means the load failed; skipping the call keeps the current music.
    if (playlist != nullptr)
    {
        // Ownership moves to the player, so the music can outlast this service.
        _music->SetPlaylist(std::move(playlist), false);
    }
}

}  // namespace Quorvane::Services
