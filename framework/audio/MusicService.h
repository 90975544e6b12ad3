#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/app-services/ApplicationFocusHandler.h"
#include "framework/assets/DisposableResourceHandle.h"
#include "framework/audio/AudioService.h"
#include "framework/audio/PlaylistAsset.h"
#include "framework/core/CoreObject.h"

namespace Quorvane::Core::Audio
{

// The music player: one source on the music group, the current track list, and every frame a
// random track of the list whenever nothing plays and the application has focus. A new list with
// no track in common with the current one switches with a fade: down to silence over FadeSeconds,
// a random new track, up to exactly 1 over FadeSeconds. Root-scope singleton, owned by its scope
// as a std::shared_ptr; main thread only.
class MusicService : public CoreObject, public Engine::DI::ITickable
{
public:
    static constexpr float FadeSeconds = 0.3f;

    using PlaylistHandle = std::shared_ptr<DisposableResourceHandle<DataAssets::PlaylistAsset>>;
    using Dependencies =
        Engine::DI::Deps<AudioService, FocusHandler::ApplicationFocusHandler, Engine::IRandom>;
    MusicService(std::shared_ptr<AudioService> audioService,
                 std::shared_ptr<FocusHandler::ApplicationFocusHandler> focusHandler,
                 std::shared_ptr<Engine::IRandom> random);

    // Registers the player as itself and its entry points; after AudioService::Install.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Takes the music source from the audio service.
    void Initialize() override;
    // Starts a random track when the list has one, nothing plays, no switch runs and the
    // application has focus.
    void Tick() override;
    // Ends a running switch and releases the playlist handle.
    void Dispose() override;

    // Stops the current track at once, takes `handle` over, applies its tracks and then releases the
    // previous handle (not when it is `handle` itself, which stays in use). A null handle counts
    // as an empty list.
    void SetPlaylist(PlaylistHandle handle, bool forceReplace = false);
    // Installs `tracks`. Any running switch ends; it logs its end at Error (an end brought by the
    // end of the run, the player's dispose or the loop's shutdown, is not logged). It switches
    // (with the fade) when `forceReplace` or when no new track is in the current list; an empty
    // new list then stops the music. A list sharing a track does not switch: the track that plays
    // goes on, and the next one is picked from the new list; a switch it interrupts leaves the
    // volume at 1.
    void SetPlaylist(const std::vector<Engine::Audio::AudioClipPtr>& tracks, bool forceReplace = false);

    bool IsSwitching() const { return _isSwitching; }
    const std::shared_ptr<AudioPlayableController>& GetMusicSource() const { return _musicSource; }

private:
    Engine::Task<void> Switch(std::vector<Engine::Audio::AudioClipPtr> tracks, std::uint64_t generation,
                              Engine::CancellationToken token);
    Engine::Task<void> RunSwitchSteps(const std::vector<Engine::Audio::AudioClipPtr>& tracks,
                                      Engine::CancellationToken token);
    // True when `error` is the cancellation the end of the run brings: the player was disposed or
    // the loop has shut down.
    bool IsEndOfRun(const std::exception& error) const;
    // Sets a random track of `tracks` on the source and plays it, ending the wait of the track it
    // replaces.
    void StartRandomTrack(const std::vector<Engine::Audio::AudioClipPtr>& tracks);

    std::shared_ptr<AudioService> _audioService;
    Engine::CancellationTokenSource _fadeCancellation;
    // Ends the play of the current track: a track replaced while the source still plays would
    // otherwise be waited for as long as the source plays anything.
    Engine::CancellationTokenSource _trackCancellation;
    std::vector<Engine::Audio::AudioClipPtr> _tracks;
    std::shared_ptr<AudioPlayableController> _musicSource;
    PlaylistHandle _playlistHandle;
    std::shared_ptr<FocusHandler::ApplicationFocusHandler> _focusHandler;
    std::shared_ptr<Engine::IRandom> _random;
    // Counts the switches started: only the latest one may end the switching state, so an
    // interrupted switch that unwinds late cannot clear a newer one's.
    std::uint64_t _switchGeneration = 0;
    bool _isSwitching = false;
};

}  // namespace Quorvane::Core::Audio
