/*
 * Keeps the music and sound switches in step between the save document, the mixer and subscribers,
 * and stores the chosen language in the preferences. Start loads the saved switches once through
 * ApplySavedSwitches and InitFlags. Later changes come through the setters, which also write back
 * to the document; GetInitialized lets others wait for the first load.
 */
#include "game/audio/SettingsService.h"

#include "engine/tasks/LoopAwaitables.h"

namespace Quorvane::Services
{

SettingsService::SettingsService(std::shared_ptr<Engine::Audio::AudioMixer> mixer,
                                 std::shared_ptr<GameSaveService> saveService,
                                 std::shared_ptr<Engine::Preferences> preferences,
                                 std::shared_ptr<Engine::Localization::LocalizationSystem> localization)
    : _mixer(std::move(mixer))
    , _saveService(std::move(saveService))
    , _preferences(std::move(preferences))
    , _localization(std::move(localization))
{
}

void SettingsService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<SettingsService>().AsSelf();
}

void SettingsService::Start()
{
    Run([this](Engine::CancellationToken token) { return ApplySavedSwitches(token); }).Forget();
}

Engine::Task<void> SettingsService::ApplySavedSwitches(Engine::CancellationToken token)
{
    const std::shared_ptr<Common::SaveObject> document = co_await _saveService->GetSaveObject(token);
    InitFlags(document->GameSettings.MusicEnabled, document->GameSettings.SoundEnabled);
    // Set last, so whoever waits in GetInitialized finds both switches applied and published.
    _isInitialized = true;
}

// Takes over saved values without calling Store, since they come from the document. Music is
// finished before sound begins, so a music subscriber that reads the sound switch here still sees
// its earlier value.
void SettingsService::InitFlags(bool music, bool sound)
{
    _musicEnabled = music;
    Apply(MusicVolumeParameter, music);
    OnMusicEnabledChanged.OnNext(music);
    _soundEnabled = sound;
    Apply(SoundVolumeParameter, sound);
    OnSoundEnabledChanged.OnNext(sound);
}

void SettingsService::SetSoundEnabled(bool enabled)
{
    // The field changes before the event goes out, so a subscriber that calls the getter reads the
    // new value.
    _soundEnabled = enabled;
    Store(&Common::GameSettings::SoundEnabled, enabled);
    Apply(SoundVolumeParameter, enabled);
    OnSoundEnabledChanged.OnNext(enabled);
}

void SettingsService::SetMusicEnabled(bool enabled)
{
    _musicEnabled = enabled;
    Store(&Common::GameSettings::MusicEnabled, enabled);
    Apply(MusicVolumeParameter, enabled);
    OnMusicEnabledChanged.OnNext(enabled);
}

// `member` selects which switch of GameSettings to write, so both setters share this one path. The
// caller does not wait for the document; mixer and subscribers are updated meanwhile.
void SettingsService::Store(bool Common::GameSettings::*member, bool enabled)
{
    Run(
        [this, member, enabled](Engine::CancellationToken token) -> Engine::Task<void>
        {
            // Taken in modify mode, the document is written by the save service's throttle.
            const std::shared_ptr<Common::SaveObject> document =
                co_await _saveService->GetSaveObjectAndModify(token);
            document->GameSettings.*member = enabled;
        })
        .Forget();
}

void SettingsService::Apply(std::string_view parameter, bool enabled)
{
    // 0 dB leaves the level unchanged (factor 1); -80 dB scales the amplitude by 10^(-80/20) =
    // 0.0001.
    _mixer->SetFloat(parameter, enabled ? EnabledDecibels : DisabledDecibels);
}

std::string SettingsService::GetLocale() const
{
    // Asks for the key rather than testing the text, so a stored choice wins over the selected
    // locale even when the two differ, as after SetLocale alone.
    if (_preferences->HasKey(SelectedLocaleKey))
    {
        return _preferences->GetString(SelectedLocaleKey);
    }
    const std::optional<Engine::Localization::Locale>& selected = _localization->SelectedLocale();
    return selected ? selected->DisplayName : std::string();
}

void SettingsService::SetLocale(std::string_view displayName)
{
    _preferences->SetString(SelectedLocaleKey, displayName);
    _preferences->Save();
}

Engine::Task<void> SettingsService::GetInitialized()
{
    // Each call starts its own wait. If the saved switches never arrive, the flag stays false and
    // the wait lasts until it is cancelled.
    return Run([this](Engine::CancellationToken token) -> Engine::Task<void>
               { co_await Engine::WaitUntil([this] { return _isInitialized; }, token); });
}

}  // namespace Quorvane::Services
