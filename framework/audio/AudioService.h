#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/app-services/ApplicationFocusHandler.h"
#include "framework/audio/AudioPlayablePool.h"
#include "framework/core/CoreObject.h"

namespace Quorvane::Core::Audio
{

// The one player of sounds. Sounds play on pooled sources routed to the sound group; the music
// player gets one source of its own on the music group. The master volume of the listener is 1
// only while sound is enabled and the application has focus; losing focus silences the output
// without pausing anything. Root-scope singleton, owned by its scope as a std::shared_ptr; main
// thread only.
class AudioService : public CoreObject
{
public:
    // The project's audio settings: the two mixer output groups.
    struct Settings
    {
        std::shared_ptr<Engine::Audio::AudioMixerGroup> MusicMixer;
        std::shared_ptr<Engine::Audio::AudioMixerGroup> SoundMixer;
    };

    using Dependencies = Engine::DI::Deps<AudioPlayablePool, Settings, FocusHandler::ApplicationFocusHandler,
                                          Engine::Audio::AudioListener>;
    AudioService(std::shared_ptr<AudioPlayablePool> pool, const Settings& settings,
                 std::shared_ptr<FocusHandler::ApplicationFocusHandler> focusHandler,
                 std::shared_ptr<Engine::Audio::AudioListener> listener);

    // Registers `settings`, then the factory, the pool and the service, each as itself and its
    // interfaces. The scope also needs the listener whose volume is the master output.
    static void Install(Engine::DI::ContainerBuilder& builder, const Settings& settings);

    // Follows the focus handler from now on and applies the master-volume rule.
    void Initialize() override;

    // Plays `clip` once on a pooled source at `volume`; completes after it stopped and the source
    // is back in the pool. Cancelling `token`, or disposing the service, ends it at the next frame
    // check, freeing the source. Ends cancelled, keeping the source out, when the runtime or the
    // source's object goes first.
    Engine::Task<void> PlayOneShot(Engine::Audio::AudioClipPtr clip, float volume = 1.0f);
    Engine::Task<void> PlayOneShot(Engine::Audio::AudioClipPtr clip, Engine::CancellationToken token,
                                   float volume = 1.0f);
    // Loops `clip` at volume 1 until the returned source is cancelled or the service is disposed;
    // then the source stops and goes back to the pool.
    Engine::CancellationTokenSource PlayLoop(Engine::Audio::AudioClipPtr clip);
    // A source on the music group, handed out for good (never returned to the pool).
    std::shared_ptr<AudioPlayableController> GetMusicSource();

    void Enable();
    void Disable();
    void CheckFocusedAndEnabled();

private:
    Engine::Task<void> RunLoop(std::shared_ptr<AudioPlayableController> controller,
                               Engine::CancellationToken token);
    Engine::Task<void> RunOneShot(std::shared_ptr<AudioPlayableController> controller,
                                  Engine::CancellationToken token);
    void ApplyMasterVolume();

    std::shared_ptr<AudioPlayablePool> _pool;
    Settings _settings;
    std::shared_ptr<FocusHandler::ApplicationFocusHandler> _focusHandler;
    std::shared_ptr<Engine::Audio::AudioListener> _listener;
    bool _isEnabled = true;
    bool _isFocused = true;
};

}  // namespace Quorvane::Core::Audio
