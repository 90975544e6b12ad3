/*
 * Listens to what a level, the map and the interface play by stepping an AudioRun and looking at
 * the audio sources that are playing. EnterLevel puts the level into the shared context and builds
 * a child scope with the level's audio services, which then start music and ambience by themselves
 * as frames pass. Started recognises a new sound by its clock still standing at zero, so it has to
 * be asked before the next step, and Listen does so after each frame to build a timeline. The
 * tests compare clips, volumes and gaps with the shipped content or with content added for the
 * test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/audio/AmbientAudioService.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/audio/GameplayMusicService.h"
#include "game/audio/MapMusicService.h"
#include "tests/game/audio/AudioTestBed.h"
#include "tests/support/TempFolder.h"

namespace Quorvane::Testing
{
namespace
{

using Services::CoreGameAudioService;

// Ends in a slash, so that a subfolder and file name can be appended to form a clip's address.
constexpr const char* Sounds = "Assets/Game/Sounds/";
// Enough for a playlist to load and the music player to fade its first track in.
constexpr int MusicStartFrames = 20;

// A level scope as the core level's scene makes it, for the level `location`/`scene`.
std::shared_ptr<Engine::DI::IObjectResolver> EnterLevel(AudioRun& run, const std::string& location, int scene)
{
    // The level must be in the context before the scope is built, because the services installed
    // below are told of it in no other way. The last argument counts from zero: scene 2 is passed
    // with 1.
    run.Context->SetCoreLevel(Common::LevelReference::From(location, scene, scene - 1));
    const auto settings = run.Load<Core::DataAssets::CoreGameAudioSettingsAsset>(
        "Assets/Game/Audio/CoreGameAudioSettings.asset");
    return run.Child(
        [&](Engine::DI::ContainerBuilder& builder)
        {
            CoreGameAudioService::Install(builder, settings->Settings);
            Services::GameplayMusicService::Install(builder);
            Services::AmbientAudioService::Install(builder);
        });
}

// A sound that a source started since the last frame: its clip and volume.
struct Start
{
    // Seconds as given by the caller; it stays 0 when Started is called without a time.
    float Time;
    std::string Clip;
    // The source's own volume, before the mixer group is applied.
    float Volume;
};

// The sounds of `folder` started since the last frame (a source started then has not counted any
// time yet), stamped with `time`.
std::vector<Start> Started(const std::string& folder, float time = 0.0f)
{
    std::vector<Start> starts;
    for (const Engine::Audio::AudioSource* source : AudioRun::Playing())
    {
        // The clock stays at zero until the next step, so two calls without a step between them
        // report the same sound twice. The folder filter keeps the music out when a test asks for
        // other sounds.
        if (source->GetTime() == 0.0f && source->GetClip()->Name.starts_with(folder))
        {
            starts.push_back({time, source->GetClip()->Name, source->GetVolume()});
        }
    }
    return starts;
}

// Steps `frames` frames of `dt` and gives the sounds of `folder` started in them, stamped with the
// seconds since the first step.
std::vector<Start> Listen(AudioRun& run, const std::string& folder, int frames, float dt)
{
    std::vector<Start> starts;
    // Counting from 1 stamps a sound with the time at the end of its frame: with dt 0.25, the 40th
    // frame gives 10 seconds.
    for (int i = 1; i <= frames; ++i)
    {
        // One frame at a time, since a sound started early in a longer run of steps would have a
        // clock past zero and be missed.
        run.Step(1, dt);
        for (Start& start : Started(folder, static_cast<float>(i) * dt))
        {
            starts.push_back(std::move(start));
        }
    }
    return starts;
}

// Scene 1 of the forest has a playlist of its own, scene 2 falls back to the one of the forest,
// and scene 0 stands for the map.
TEST(LevelAudioTest, ALevelPlaysItsOwnPlaylistWhenItHasOneElseItsLocationsAndTheMapItsOwn)
{
    struct Row
    {
        const char* Where;
        int Scene;
        std::string Track;
    };
    const std::vector<Row> rows = {
        {"forest", 1, std::string(Sounds) + "Music/ForestClearing.wav"},
        {"forest", 2, std::string(Sounds) + "Music/ForestTheme.wav"},
        {"map", 0, std::string(Sounds) + "Music/MapTheme.wav"},
    };
    for (const Row& row : rows)
    {
        Engine::Testing::TempFolder folder;
        AudioRun run(folder.Path());
        std::shared_ptr<Engine::DI::IObjectResolver> scope;
        if (row.Scene == 0)
        {
            scope = run.Child([](Engine::DI::ContainerBuilder& builder)
                              { Services::MapMusicService::Install(builder); });
        }
        else
        {
            scope = EnterLevel(run, row.Where, row.Scene);
        }
        // 20 frames of 0.05 seconds, one second in all.
        run.Step(MusicStartFrames);
        EXPECT_EQ(run.MusicTrack(), row.Track) << row.Where << " " << row.Scene;
    }
}

TEST(LevelAudioTest, TheMusicOutlivesItsLevelAndAPlaylistThatFailsLeavesItPlaying)
{
    Engine::Testing::TempFolder folder;
    AudioRun run(folder.Path());
    auto level = EnterLevel(run, "forest", 2);
    run.Step(MusicStartFrames);
    ASSERT_EQ(run.MusicTrack(), std::string(Sounds) + "Music/ForestTheme.wav");
    level->Dispose();
    run.Step(MusicStartFrames);
    EXPECT_EQ(run.MusicTrack(), std::string(Sounds) + "Music/ForestTheme.wav");

    // Capturing starts after the first level, so the count below covers the failing playlist
    // alone.
    Engine::ScopedLogCapture log;
    auto elsewhere = EnterLevel(run, "meadow", 1);
    run.Step(MusicStartFrames);
    EXPECT_EQ(run.MusicTrack(), std::string(Sounds) + "Music/ForestTheme.wav");
    // The failure is reported exactly once, with the address that could not be loaded.
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error, "Assets/Game/Levels/meadow/PlaylistAsset.asset"), 1);
}

// Listens for 1600 frames of 0.25 seconds, 400 seconds in all. Even if each gap took the longest
// 30.25 seconds, 13 sounds would fit, as 13 times 30.25 is 393.25. AudioRun seeds its random
// source with a fixed number, so the picks repeat from run to run.
TEST(LevelAudioTest, AmbientSoundsComeEveryTenToThirtySecondsAtATenthOfTheirVolume)
{
    struct Row
    {
        int Scene;
        std::map<std::string, float> Volumes;
    };
    const std::string ambience = std::string(Sounds) + "Ambience/";
    const std::vector<Row> rows = {
        // The level's own ambience.
        {1, {{ambience + "ClearingStream.wav", 0.1f}}},
        // Its location's, each sound at its own volume times the playlist's.
        {2, {{ambience + "ForestBirds.wav", 0.1f}, {ambience + "ForestWind.wav", 0.08f}}},
    };
    // A quarter is exact in binary, so the time stamps carry no rounding error into the
    // comparisons with 10 and 30.
    constexpr float Step = 0.25f;
    for (const Row& row : rows)
    {
        Engine::Testing::TempFolder folder;
        AudioRun run(folder.Path());
        auto level = EnterLevel(run, "forest", row.Scene);
        const std::vector<Start> starts = Listen(run, ambience, 1600, Step);

        ASSERT_GE(starts.size(), 13u) << row.Scene;
        // Entering the level does not play a sound at once; the first one waits for a delay too.
        EXPECT_GE(starts.front().Time, 10.0f);
        std::set<std::string> heard;
        for (std::size_t i = 0; i < starts.size(); ++i)
        {
            heard.insert(starts[i].Clip);
            // Must stop the test on an unknown clip, because the lookup in the next line would
            // throw.
            ASSERT_TRUE(row.Volumes.contains(starts[i].Clip)) << starts[i].Clip;
            EXPECT_FLOAT_EQ(starts[i].Volume, row.Volumes.at(starts[i].Clip));
            if (i > 0)
            {
                const float gap = starts[i].Time - starts[i - 1].Time;
                EXPECT_GE(gap, 10.0f) << "sound " << i;
                // A delay that runs out within a frame is noticed at its end, so a gap may be up
                // to one step longer than 30 seconds.
                EXPECT_LE(gap, 30.0f + Step) << "sound " << i;
            }
        }
        // The clips heard are all known ones, so equal sizes mean that none of the expected sounds
        // was left out.
        EXPECT_EQ(heard.size(), row.Volumes.size()) << row.Scene;
    }
}

TEST(LevelAudioTest, AnAmbienceWithoutSoundsPlaysNothing)
{
    Engine::Testing::TempFolder folder;
    AudioRun run(
        folder.Path(),
        {{"Assets/Game/Levels/meadow/AmbientPlaylistAsset.asset",
          R"({"$type": "Core.DataAssets.AmbientPlaylistAsset", "MinDelay": 1, "MaxDelay": 2})"},
         {"Assets/Game/Levels/meadow/PlaylistAsset.asset", R"({"$type": "Core.DataAssets.PlaylistAsset"})"}});
    auto level = EnterLevel(run, "meadow", 1);
    // 60 seconds with delays of at most 2 would leave room for many sounds. The added music
    // playlist is empty as well, so the whole sound folder can be watched.
    const std::vector<Start> starts = Listen(run, Sounds, 240, 0.25f);
    // Shows that the playlist did load, so the silence is not the result of a failed load.
    ASSERT_NE(level->Resolve<Services::AmbientAudioService>()->GetPlaylist(), nullptr);
    EXPECT_TRUE(starts.empty());
}

TEST(LevelAudioTest, EachLevelSoundPlaysItsClipOnceUnlessMuted)
{
    struct Row
    {
        void (CoreGameAudioService::*Play)();
        const char* Clip;
    };
    const std::vector<Row> rows = {
        {&CoreGameAudioService::PlayTaskAssign, "TaskAssign"},
        {&CoreGameAudioService::PlayTaskCancel, "TaskCancel"},
        {&CoreGameAudioService::PlayTaskAssignFailed, "TaskAssignFailed"},
        {&CoreGameAudioService::PlayResourceCollected, "ResourceCollected"},
        {&CoreGameAudioService::PlayGoalCompleted, "GoalCompleted"},
        {&CoreGameAudioService::PlayTimeOver, "TimeOver"},
        {&CoreGameAudioService::PlayStarLost, "StarLost"},
        {&CoreGameAudioService::PlayRedTime, "RedTime"},
        {&CoreGameAudioService::PlayVictoryStarAppear, "VictoryStarAppear"},
        {&CoreGameAudioService::PlayVictoryStarDown, "VictoryStarDown"},
    };
    Engine::Testing::TempFolder folder;
    AudioRun run(folder.Path());
    auto level = EnterLevel(run, "forest", 2);
    auto sounds = level->Resolve<CoreGameAudioService>();
    const std::string levelSounds = std::string(Sounds) + "Level/";
    for (const bool muted : {false, true})
    {
        sounds->Mute = muted;
        for (const Row& row : rows)
        {
            ((*sounds).*row.Play)();
            // Looked at before any step, while the clock of the sound just started is still at
            // zero.
            const std::vector<Start> starts = Started(levelSounds);
            if (muted)
            {
                EXPECT_TRUE(starts.empty()) << row.Clip;
                continue;
            }
            ASSERT_EQ(starts.size(), 1u) << row.Clip;
            EXPECT_EQ(starts[0].Clip, levelSounds + row.Clip + ".wav");
            EXPECT_EQ(starts[0].Volume, 1.0f);
            // Two seconds pass, so this sound is not taken for a new one in the next row and is
            // over before the playing sources are counted below.
            run.Step(40);
        }
    }

    // The victory sound ends with its sequence.
    sounds->Mute = false;
    Engine::CancellationTokenSource victory;
    sounds->PlayVictory(victory.Token());
    run.Step(2);
    // The level's music has been playing since the scope was made, hence two sources and not one.
    ASSERT_EQ(AudioRun::Playing().size(), 2u) << "the victory sound and the music";
    victory.Cancel();
    run.Step(2);
    // The music plays on after the cancel, so the sources are checked by folder instead of
    // expecting silence.
    for (const Engine::Audio::AudioSource* source : AudioRun::Playing())
    {
        EXPECT_FALSE(source->GetClip()->Name.starts_with(levelSounds));
    }
}

TEST(LevelAudioTest, TheInterfaceSoundsPlayTheirClipsAtFullVolume)
{
    Engine::Testing::TempFolder folder;
    AudioRun run(folder.Path());
    // Comes from the root scope: interface sounds need no level.
    auto interfaceSounds = run.Root->Resolve<Services::UIAudioService>();
    const std::string ui = std::string(Sounds) + "UI/";

    interfaceSounds->PlayClick();
    std::vector<Start> starts = Started(ui);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Clip, ui + "Click.wav");
    EXPECT_EQ(starts[0].Volume, 1.0f);

    // Moves the click's clock past zero, so that the next look finds just the new sound.
    run.Step(4);
    interfaceSounds->PlayCollectItem();
    starts = Started(ui);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Clip, ui + "CollectItem.wav");
}

}  // namespace
}  // namespace Quorvane::Testing
