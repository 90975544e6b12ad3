#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/streams/Subject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreObject.h"
#include "game/save/GameSaveService.h"

namespace Quorvane::Services
{

// The player's sound, music and language settings. The two switches live in the save document
// (GameSettings) and are applied to the audio mixer: a switch that is on leaves its exposed volume
// at 0 dB, one that is off silences its whole group at -80 dB, sounds already playing included.
// The language is the display name of the chosen locale under the preferences key
// "selected-locale", saved at once; the localisation system's start-up choice reads it back
// (a PreferencesLocaleSelector over the same key), so the choice survives a restart.
//
// Until the save document has arrived after the start, both switches read false and the mixer
// keeps its authored values. Root-scope singleton for the whole application; main thread only.
class SettingsService final : public Core::CoreObject, public Engine::DI::IStartable
{
public:
    static constexpr std::string_view SelectedLocaleKey = "selected-locale";
    static constexpr std::string_view SoundVolumeParameter = "SoundVolume";
    static constexpr std::string_view MusicVolumeParameter = "MusicVolume";
    static constexpr float EnabledDecibels = 0.0f;
    static constexpr float DisabledDecibels = -80.0f;

    using Dependencies = Engine::DI::Deps<Engine::Audio::AudioMixer, GameSaveService, Engine::Preferences,
                                          Engine::Localization::LocalizationSystem>;
    SettingsService(std::shared_ptr<Engine::Audio::AudioMixer> mixer,
                    std::shared_ptr<GameSaveService> saveService,
                    std::shared_ptr<Engine::Preferences> preferences,
                    std::shared_ptr<Engine::Localization::LocalizationSystem> localization);

    // A singleton of the root scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Asks for the save document and applies its switches when it arrives.
    void Start() override;

    bool GetSoundEnabled() const { return _soundEnabled; }
    bool GetMusicEnabled() const { return _musicEnabled; }
    // Applies the switch to the mixer and publishes it at once; the save document takes it at the
    // next frame and is written after the save service's throttle.
    void SetSoundEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);

    // The stored choice, or without one the display name of the locale selected now (empty when
    // none is).
    std::string GetLocale() const;
    // Stores `displayName` as the choice and saves the preferences at once. The caller selects the
    // locale in the localisation system itself.
    void SetLocale(std::string_view displayName);

    // Completes, checked once per frame, once the saved switches were applied; ends cancelled when
    // the service is disposed first.
    Engine::Task<void> GetInitialized();
    bool IsInitialized() const { return _isInitialized; }

    Engine::Subject<bool> OnMusicEnabledChanged;
    Engine::Subject<bool> OnSoundEnabledChanged;

private:
    Engine::Task<void> ApplySavedSwitches(Engine::CancellationToken token);
    // Stores the switch in the save document once it is there.
    void Store(bool Common::GameSettings::*member, bool enabled);
    void InitFlags(bool music, bool sound);
    void Apply(std::string_view parameter, bool enabled);

    std::shared_ptr<Engine::Audio::AudioMixer> _mixer;
    std::shared_ptr<GameSaveService> _saveService;
    std::shared_ptr<Engine::Preferences> _preferences;
    std::shared_ptr<Engine::Localization::LocalizationSystem> _localization;
    bool _musicEnabled = false;
    bool _soundEnabled = false;
    bool _isInitialized = false;
};

}  // namespace Quorvane::Services
