/*
 * Runs the settings service inside a whole AudioRun and checks what a player's choice of sound,
 * music or language does to the mixer, the save document and the preferences file. A switch acts
 * on the mixer at once, reaches the save object a frame later and the file after the save
 * service's delay, while a language goes straight to its own preferences key. Restarts are played
 * by opening a second AudioRun over the same folder after the first has been destroyed. The last
 * test leaves AudioRun aside and loads the shipped mixer asset, since AudioRun builds its mixer in
 * code.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentStorage.h"
#include "engine/audio/AudioMixerAsset.h"
#include "engine/core/Exceptions.h"
#include "engine/data/JsonCodec.h"
#include "game/common/TypeModule.h"
#include "game/data/RuntimeProjectSettings.h"
#include "game/scopes/GameTypes.h"
#include "tests/game/audio/AudioTestBed.h"
#include "tests/support/TempFolder.h"

namespace Quorvane::Testing
{
namespace
{

using Services::SettingsService;

// The switches as the save document holds them in the preferences file under "save".
Engine::Data::Json StoredGameSettings(const std::string& folder)
{
    // A new Preferences is opened for each call, so the text comes from the folder and not from
    // the running application's own instance.
    const std::string text = Engine::Preferences(folder).GetString("save");
    // With nothing saved yet the result is a null document, so the empty text is not parsed.
    return text.empty() ? Engine::Data::Json() : Engine::Data::Json::parse(text)["GameSettings"];
}

TEST(AudioSettingsTest, ANewSaveStartsWithSoundAndMusicOn)
{
    // The folder is declared before the run so that it is destroyed after it; the run still uses
    // the preferences in it while it shuts down.
    Engine::Testing::TempFolder folder;
    AudioRun run(folder.Path());
    // Both volumes start silenced, so the 0 found later must have been written by the settings
    // service and cannot be a mixer default.
    run.Mixer->SetFloat("MusicVolume", -80.0f);
    run.Mixer->SetFloat("SoundVolume", -80.0f);
    std::vector<std::string> published;
    // Subscribing before the first step matters: the start-up values are published during that
    // step and a later subscriber would miss them.
    auto music = run.Settings->OnMusicEnabledChanged.Subscribe(
        [&](bool on) { published.push_back(on ? "music on" : "music off"); });
    auto sound = run.Settings->OnSoundEnabledChanged.Subscribe(
        [&](bool on) { published.push_back(on ? "sound on" : "sound off"); });
    // Until the document has arrived both switches read off and the mixer is left alone.
    EXPECT_FALSE(run.Settings->GetMusicEnabled());
    EXPECT_FALSE(run.Settings->GetSoundEnabled());
    auto initialized = run.Settings->GetInitialized();

    run.Step();
    EXPECT_TRUE(run.Settings->IsInitialized());
    EXPECT_TRUE(run.Settings->GetMusicEnabled());
    EXPECT_TRUE(run.Settings->GetSoundEnabled());
    EXPECT_EQ(run.Mixer->GetFloat("MusicVolume"), 0.0f);
    EXPECT_EQ(run.Mixer->GetFloat("SoundVolume"), 0.0f);
    EXPECT_EQ(published, (std::vector<std::string>{"music on", "sound on"}));
    // The initialization result is checked one frame after the switches themselves are already
    // right.
    run.Step();
    EXPECT_TRUE(initialized.IsCompleted());
    music->Dispose();
    sound->Dispose();
}

// Runs the same steps for both switches through member pointers, so a mix-up of volume, event or
// saved member shows in one of the rows.
TEST(AudioSettingsTest, EachSwitchSetsItsOwnVolumeAndSavedMember)
{
    struct Row
    {
        const char* Name;
        void (SettingsService::*Set)(bool);
        bool (SettingsService::*Get)() const;
        const char* Parameter;
        const char* OtherParameter;
        bool Common::GameSettings::*Member;
    };
    const std::vector<Row> rows = {
        {"sound", &SettingsService::SetSoundEnabled, &SettingsService::GetSoundEnabled, "SoundVolume",
         "MusicVolume", &Common::GameSettings::SoundEnabled},
        {"music", &SettingsService::SetMusicEnabled, &SettingsService::GetMusicEnabled, "MusicVolume",
         "SoundVolume", &Common::GameSettings::MusicEnabled},
    };
    for (const Row& row : rows)
    {
        // Each row gets its own folder, so a switch saved by one row cannot change the starting
        // state of the next.
        Engine::Testing::TempFolder folder;
        AudioRun run(folder.Path());
        run.Step();
        std::vector<bool> published;
        // The event is picked by comparing the setter. The subscription comes after the first
        // step, so the start-up value is not in the list and exactly false, true is expected.
        auto subscription =
            (row.Set == &SettingsService::SetSoundEnabled ? run.Settings->OnSoundEnabledChanged
                                                          : run.Settings->OnMusicEnabledChanged)
                .Subscribe([&](bool on) { published.push_back(on); });

        ((*run.Settings).*row.Set)(false);
        EXPECT_FALSE(((*run.Settings).*row.Get)()) << row.Name;
        // Read without a step in between: the volume has to change inside the setter call.
        EXPECT_EQ(run.Mixer->GetFloat(row.Parameter), -80.0f) << row.Name;
        EXPECT_EQ(run.Mixer->GetFloat(row.OtherParameter), 0.0f) << row.Name;
        run.Step();
        const Common::GameSettings& saved = run.Save->GetSaveObjectSync().GameSettings;
        EXPECT_FALSE(saved.*row.Member) << row.Name;
        // Both members start true. With the row's own member already shown to be false, this holds
        // only if the other one is still true.
        EXPECT_TRUE(saved.SoundEnabled || saved.MusicEnabled) << row.Name << ": only its own member changes";

        ((*run.Settings).*row.Set)(true);
        EXPECT_EQ(run.Mixer->GetFloat(row.Parameter), 0.0f) << row.Name;
        run.Step();
        EXPECT_TRUE(run.Save->GetSaveObjectSync().GameSettings.*row.Member) << row.Name;
        EXPECT_EQ(published, (std::vector<bool>{false, true})) << row.Name;
        subscription->Dispose();
    }
}

TEST(AudioSettingsTest, MusicOffSilencesAtOnceIsStoredAfterTheThrottleAndHoldsAfterARestart)
{
    Engine::Testing::TempFolder folder;
    {
        AudioRun run(folder.Path());
        run.Step();
        run.Music->SetPlaylist(
            run.Load<Core::DataAssets::PlaylistAsset>("Assets/Game/Levels/forest/PlaylistAsset.asset")
                ->Tracks);
        run.Step(20);
        ASSERT_EQ(run.MusicTrack(), "Assets/Game/Sounds/Music/ForestTheme.wav");
        std::optional<bool> published;
        auto subscription = run.Settings->OnMusicEnabledChanged.Subscribe([&](bool on) { published = on; });

        run.Settings->SetMusicEnabled(false);
        // The music group is silenced, the track plays on unheard.
        EXPECT_EQ(run.Mixer->GetFloat("MusicVolume"), -80.0f);
        // An empty optional does not equal false, so this also fails when nothing was published.
        EXPECT_EQ(published, false);
        const Engine::Audio::AudioSource& source = *run.Music->GetMusicSource()->GetView();
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_EQ(source.GetMixedVolume(), 0.0f);

        // The throttled write reaches the preferences file within the save service's delay.
        run.Step(static_cast<int>(Core::Services::SaveServiceBase::MinFlushDelay / AudioRun::Frame) + 2);
        // The run is still alive here, so the write comes from the throttle and not from shutting
        // down. The frame count above is cut to a whole number, hence the two spare frames.
        EXPECT_EQ(StoredGameSettings(folder.Path())["MusicEnabled"], false);
        EXPECT_EQ(StoredGameSettings(folder.Path())["SoundEnabled"], true);
        subscription->Dispose();
    }
    AudioRun restarted(folder.Path());
    restarted.Step();
    EXPECT_FALSE(restarted.Settings->GetMusicEnabled());
    EXPECT_TRUE(restarted.Settings->GetSoundEnabled());
    // The second run has a newly built mixer, so the silence can only come from the stored switch.
    EXPECT_EQ(restarted.Mixer->GetFloat("MusicVolume"), -80.0f);
    EXPECT_EQ(restarted.Mixer->GetFloat("SoundVolume"), 0.0f);
}

TEST(AudioSettingsTest, ChoosingALanguageStoresItsNameAtOnceApartFromTheSave)
{
    Engine::Testing::TempFolder folder;
    AudioRun run(folder.Path());
    run.Step();
    // Nothing chosen yet: the language shown.
    EXPECT_EQ(run.Settings->GetLocale(), "English (en)");
    // Taken before the choice, to show below that the save text is left exactly as it was.
    const std::string save = Engine::Preferences(folder.Path()).GetString("save");

    run.Settings->SetLocale("Deutsch (de)");
    EXPECT_EQ(Engine::Preferences(folder.Path()).GetString("selected-locale"), "Deutsch (de)");
    EXPECT_EQ(Engine::Preferences(folder.Path()).GetString("save"), save);
    EXPECT_EQ(run.Settings->GetLocale(), "Deutsch (de)");
}

TEST(AudioSettingsTest, TheLanguageChosenIsTheOneShownAfterARestart)
{
    Engine::Testing::TempFolder folder;
    {
        AudioRun run(folder.Path());
        ASSERT_EQ(run.Localization->SelectedLocale()->Code, "en");
        // As the language window does: store the choice, then select it.
        const std::string name = run.Localization->FindLocale("de")->DisplayName;
        // The display name is stored, not the code; at start-up the preferences selector has to
        // find "de" again from "Deutsch (de)".
        run.Settings->SetLocale(name);
        ASSERT_TRUE(run.Localization->SelectLocaleByDisplayName(name));
    }
    AudioRun restarted(folder.Path());
    // No step is needed, as the AudioRun constructor waits for the languages to load.
    ASSERT_TRUE(restarted.Localization->SelectedLocale().has_value());
    EXPECT_EQ(restarted.Localization->SelectedLocale()->Code, "de");
}

TEST(AudioSettingsTest, TheShippedMixerHoldsTheGroupsTheProjectSettingsRouteTo)
{
    Engine::Runtime runtime;
    Engine::Data::TypeRegistry registry{Common::TypeModuleName};
    Engine::Content::ComponentTypes types(registry);
    Quorvane::RegisterGameTypes(types);
    auto content = std::make_shared<Engine::Assets::ContentFolder>(ContentFolderPath());
    Engine::Assets::AssetSystem assets(runtime, content, types);
    auto initialized = assets.Initialize();
    auto load = assets.LoadAssetAsync<Engine::Audio::AudioMixerAsset>("Assets/Game/Audio/MainMixer.asset");
    // Loading needs frames to advance. The limit of ten keeps a load that never finishes from
    // hanging the test; the result is then checked below.
    for (int i = 0; i < 10 && !load.IsDone(); ++i)
    {
        runtime.Step(AudioRun::Frame);
    }
    ASSERT_NE(load.Result(), nullptr);
    Settings::ProjectSettingsLoader projectSettings(*content, registry);
    ASSERT_NE(projectSettings.GetSettings(), nullptr);

    Engine::Audio::AudioMixer& mixer = *load.Result()->GetMixer();
    const Core::Audio::AudioService::Settings routed =
        Services::RouteToMixer(mixer, projectSettings.GetSettings()->AudioSettings);
    ASSERT_NE(routed.MusicMixer, nullptr);
    ASSERT_NE(routed.SoundMixer, nullptr);
    // Each switch's volume is the one of the group its sounds are routed to.
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
    // A volume of -80 gives a gain of 0 and the untouched group stays at 1, which shows that the
    // two parameters drive separate groups.
    EXPECT_EQ(routed.MusicMixer->GetGain(), 0.0f);
    EXPECT_EQ(routed.SoundMixer->GetGain(), 1.0f);
    ASSERT_TRUE(mixer.SetFloat("SoundVolume", -80.0f));
    EXPECT_EQ(routed.SoundMixer->GetGain(), 0.0f);

    // "Music" exists in the mixer, so the error must name the second group. An exception of
    // another type is not caught here and fails the test.
    try
    {
        (void)Services::RouteToMixer(mixer, {"Music", "Effects"});
        ADD_FAILURE() << "a group the mixer lacks is routed to";
    }
    catch (const Engine::InvalidOperationException& error)
    {
        EXPECT_STREQ(error.what(), "The audio mixer has no group 'Effects'");
    }
}

}  // namespace
}  // namespace Quorvane::Testing
