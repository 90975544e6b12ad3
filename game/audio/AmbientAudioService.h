#pragma once

#include <memory>
#include <optional>

#include "engine/core/Random.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/tasks/Task.h"
#include "framework/audio/AudioService.h"
#include "framework/core/CoreObject.h"
#include "framework/time/RandomRangeTimer.h"
#include "game/common/GlobalContextService.h"
#include "game/scenes/AudioAssets.h"
#include "game/scenes/RuntimeResourcesService.h"

namespace Quorvane::Services
{

// The ambience of a core level: the level's own ambient playlist when its scene folder has one,
// else its location's; then, every MinDelay to MaxDelay seconds of game time (each wait drawn
// anew), one of its sounds at random, played once at the sound's volume times the playlist's.
// It runs whether or not the level is paused. A playlist without sounds, or one that failed to
// load, leaves the level silent. Lives with the core level's scope, which releases the playlist
// when it ends; main thread only.
class AmbientAudioService final : public Core::CoreObject, public Engine::DI::ITickable
{
public:
    using Dependencies = Engine::DI::Deps<Core::Audio::AudioService, GlobalContextService,
                                          RuntimeResourcesService, Engine::IRandom>;
    AmbientAudioService(std::shared_ptr<Core::Audio::AudioService> audioService,
                        std::shared_ptr<GlobalContextService> context,
                        std::shared_ptr<RuntimeResourcesService> resources,
                        std::shared_ptr<Engine::IRandom> random);

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Starts loading the ambience of the current level; does not wait for it.
    void Initialize() override;
    // Plays a sound whenever the timer's period is over; the timer runs only once a playlist with
    // sounds is loaded.
    void Tick() override;
    // Releases the playlist; no sound starts after.
    void Dispose() override;

    // The loaded ambience; null until it is loaded.
    const Core::DataAssets::AmbientPlaylistAsset* GetPlaylist() const { return _playlist.get(); }

private:
    Engine::Task<void> LoadAmbience(Engine::CancellationToken token);

    std::shared_ptr<Core::Audio::AudioService> _audioService;
    std::shared_ptr<GlobalContextService> _context;
    std::shared_ptr<RuntimeResourcesService> _resources;
    std::shared_ptr<Engine::IRandom> _random;
    std::shared_ptr<const Core::DataAssets::AmbientPlaylistAsset> _playlist;
    std::optional<Core::RandomRangeTimer> _timer;
};

}  // namespace Quorvane::Services
