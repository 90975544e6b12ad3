/*
 * Chooses the music for a level and passes it to the music player. Initialize starts LoadPlaylist
 * in the background; it looks for the level's own playlist, falls back to the location's, and
 * gives the loaded handle away.
 */
#include "game/audio/GameplayMusicService.h"

#include "game/audio/LevelPlaylists.h"

namespace Quorvane::Services
{

GameplayMusicService::GameplayMusicService(std::shared_ptr<GlobalContextService> context,
                                           std::shared_ptr<Core::Audio::MusicService> music,
                                           std::shared_ptr<RuntimeResourcesService> resources)
    : _context(std::move(context))
    , _music(std::move(music))
    , _resources(std::move(resources))
{
}

void GameplayMusicService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<GameplayMusicService>().AsSelf();
}

void GameplayMusicService::Initialize()
{
    Run([this](Engine::CancellationToken token) { return LoadPlaylist(token); }).Forget();
}

Engine::Task<void> GameplayMusicService::LoadPlaylist(Engine::CancellationToken token)
{
    // Same lookup as for the ambience, here with the music variants: the level's address is tried
    // first, and the location loader runs only when nothing exists there.
    RuntimeResourcesService::Handle<Core::DataAssets::PlaylistAsset> playlist =
        co_await LoadLevelOrLocationPlaylist<Core::DataAssets::PlaylistAsset>(
            _resources, _context->GetCurrentLevelReference(),
            &RuntimeResourcesService::GetLevelPlaylistLocation, &RuntimeResourcesService::LoadPlaylistAsset,
            token);
    // A failed load was logged by the resources service; the music of the previous scene goes on.
    if (playlist != nullptr)
    {
        // The handle is moved out and not registered for disposal here, so the end of this service
        // does not release the playlist while it is still playing.
        _music->SetPlaylist(std::move(playlist), false);
    }
}

}  // namespace Quorvane::Services
