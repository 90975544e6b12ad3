#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/tasks/Cancellation.h"
#include "framework/audio/AudioService.h"

namespace Quorvane::Services
{

// The named sounds of a core level, played by the level's input, workers, goals, clock, time bar
// and victory sequence. Each plays its clip once at full volume through the audio service, unless
// the level's sounds are muted. Lives with the core level's scope; main thread only.
class CoreGameAudioService final
{
public:
    struct Settings
    {
        Engine::Audio::AudioClipPtr TaskAssign;
        Engine::Audio::AudioClipPtr TaskCancel;
        Engine::Audio::AudioClipPtr TaskAssignFailed;
        Engine::Audio::AudioClipPtr Victory;
        Engine::Audio::AudioClipPtr ResourceCollected;
        Engine::Audio::AudioClipPtr GoalCompleted;
        Engine::Audio::AudioClipPtr TimeOver;
        Engine::Audio::AudioClipPtr StarLost;
        Engine::Audio::AudioClipPtr RedTime;
        Engine::Audio::AudioClipPtr VictoryStarAppear;
        Engine::Audio::AudioClipPtr VictoryStarDown;
    };

    using Dependencies = Engine::DI::Deps<Core::Audio::AudioService, Settings>;
    CoreGameAudioService(std::shared_ptr<Core::Audio::AudioService> audioService, const Settings& settings);

    // Registers `settings`, then the service as a singleton, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder, const Settings& settings);

    // Plays `clip` once at volume 1 unless muted; cancelling `token` ends it early.
    void PlayOneShot(Engine::Audio::AudioClipPtr clip);
    void PlayOneShot(Engine::Audio::AudioClipPtr clip, Engine::CancellationToken token);

    void PlayTaskAssign() { PlayOneShot(_settings.TaskAssign); }
    void PlayTaskCancel() { PlayOneShot(_settings.TaskCancel); }
    void PlayTaskAssignFailed() { PlayOneShot(_settings.TaskAssignFailed); }
    // Ends early when `token` is cancelled (the victory sequence ended).
    void PlayVictory(Engine::CancellationToken token) { PlayOneShot(_settings.Victory, std::move(token)); }
    void PlayResourceCollected() { PlayOneShot(_settings.ResourceCollected); }
    void PlayGoalCompleted() { PlayOneShot(_settings.GoalCompleted); }
    void PlayTimeOver() { PlayOneShot(_settings.TimeOver); }
    void PlayStarLost() { PlayOneShot(_settings.StarLost); }
    void PlayRedTime() { PlayOneShot(_settings.RedTime); }
    void PlayVictoryStarAppear() { PlayOneShot(_settings.VictoryStarAppear); }
    void PlayVictoryStarDown() { PlayOneShot(_settings.VictoryStarDown); }

    const Settings& GetSettings() const { return _settings; }

    // While set, the level's sounds are not started; those already playing go on.
    bool Mute = false;

private:
    std::shared_ptr<Core::Audio::AudioService> _audioService;
    Settings _settings;
};

}  // namespace Quorvane::Services
