/*
 * Loads a level's ambient playlist in the background and plays random sounds from it on a random
 * timer. Initialize starts the load, which fills `_playlist` and `_timer` together; until then
 * Tick finds no playlist and does nothing. Dispose empties both again.
 */
#include "game/audio/AmbientAudioService.h"

#include "game/audio/LevelPlaylists.h"

namespace Quorvane::Services
{

AmbientAudioService::AmbientAudioService(std::shared_ptr<Core::Audio::AudioService> audioService,
                                         std::shared_ptr<GlobalContextService> context,
                                         std::shared_ptr<RuntimeResourcesService> resources,
                                         std::shared_ptr<Engine::IRandom> random)
    : _audioService(std::move(audioService))
    , _context(std::move(context))
    , _resources(std::move(resources))
    , _random(std::move(random))
{
}

void AmbientAudioService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<AmbientAudioService>().AsSelf();
}

void AmbientAudioService::Initialize()
{
    Run([this](Engine::CancellationToken token) { return LoadAmbience(token); }).Forget();
}

Engine::Task<void> AmbientAudioService::LoadAmbience(Engine::CancellationToken token)
{
    using Core::DataAssets::AmbientPlaylistAsset;
    // The two member pointers pick the ambient variants for the shared lookup: the first builds
    // the address of the level's own playlist, the second loads the location's when that address
    // does not exist.
    RuntimeResourcesService::Handle<AmbientPlaylistAsset> handle =
        co_await LoadLevelOrLocationPlaylist<AmbientPlaylistAsset>(
            _resources, _context->GetCurrentLevelReference(),
            &RuntimeResourcesService::GetLevelAmbientPlaylistLocation,
            &RuntimeResourcesService::LoadAmbientPlaylistAsset, token);
    if (handle == nullptr)
    {
        co_return;
    }
    _playlist = handle->Object();
    // Hands the handle to the base class, which keeps it until disposal; `_playlist` is only the
    // shortcut Tick reads.
    RegisterDisposable(std::move(handle));
    // Created only now, so the first wait counts from the arrival of the playlist, not from the
    // level's start.
    _timer.emplace(_playlist->MinDelay, _playlist->MaxDelay, *_random);
}

void AmbientAudioService::Tick()
{
    // The order matters: `_timer` holds a value only once `_playlist` is set, and an empty list
    // must return before a sound is drawn from it.
    if (_playlist == nullptr || _playlist->Sounds.empty() || !_timer->Tick())
    {
        return;
    }
    const auto& sounds = _playlist->Sounds;
    const Core::DataAssets::AmbientSound& sound =
        sounds[static_cast<std::size_t>(_random->Range(0, static_cast<int>(sounds.size())))];
    // The volumes multiply: a sound at 0.5 in a playlist at 0.8 plays at 0.4.
    _audioService->PlayOneShot(sound.Clip, sound.Volume * _playlist->Volume).Forget();
}

void AmbientAudioService::Dispose()
{
    CoreObject::Dispose();
    _playlist.reset();
    _timer.reset();
}

}  // namespace Quorvane::Services
