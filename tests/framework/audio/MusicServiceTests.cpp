/*
 * Drives a music player one frame at a time and checks what its audio source plays, how loud it is
 * and whether a switch is under way. Cases built on StartMap begin with a track of {a, b} at full
 * volume, then hand over another playlist and step through the 0.3 s fade down, the start of the
 * new track and the fade up. SetPlaylist acts partly at once and partly over later frames, so
 * checks placed before a Step cover the call itself and those after it cover the running switch.
 * Log captures are opened after the setup, so that they hold only what the tested change wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tasks/LoopAwaitables.h"
#include "framework/assets/DisposableResourceHandle.h"
#include "tests/framework/audio/AudioTestFixture.h"

namespace Quorvane::Core::Audio::Testing
{
namespace
{

// A playlist handle that counts its releases.
class CountingPlaylistHandle final : public DisposableResourceHandle<DataAssets::PlaylistAsset>
{
public:
    explicit CountingPlaylistHandle(std::vector<Engine::Audio::AudioClipPtr> tracks)
        : DisposableResourceHandle(
              std::make_shared<const DataAssets::PlaylistAsset>(DataAssets::PlaylistAsset{std::move(tracks)}))
    {
    }
    // Called from this destructor because the override of Release below can no longer be reached
    // once the base destructor runs.
    ~CountingPlaylistHandle() override { ReleaseAtDestruction(); }

    // Public so that a test which keeps its own pointer to the handle can read the count after the
    // player has let go.
    int Releases = 0;

protected:
    void Release() override { ++Releases; }
};

class MusicServiceTest : public AudioFixture
{
protected:
    // Plays {a, b} until a track runs: the first list also switches, down and up over a fade each.
    void StartMap()
    {
        music->SetPlaylist({a, b});
        // Twenty frames of 0.05 s make one second, room for both 0.3 s fades and the wait between
        // them.
        runtime.Step(Frame, 20);
        // A fatal assertion leaves only this helper; the calling test still goes on.
        ASSERT_TRUE(MusicSource().IsPlaying());
        ASSERT_EQ(MusicSource().GetVolume(), 1.0f);
    }

    // The player may start a list with either of its tracks, so tests ask for membership instead
    // of naming one.
    bool IsOneOf(const std::vector<Engine::Audio::AudioClipPtr>& tracks) const
    {
        return std::find(tracks.begin(), tracks.end(), MusicSource().GetClip()) != tracks.end();
    }

    // Thirty seconds is far longer than a test built on these clips runs, so a change of track
    // comes from SetPlaylist and not from a track running out.
    Engine::Audio::AudioClipPtr a = Clip("A", 30.0f), b = Clip("B", 30.0f), c = Clip("C", 30.0f),
                                d = Clip("D", 30.0f), e = Clip("E", 30.0f);
};

// This playlist comes as a handle, and sharing b with the old list makes the player stop at once
// and start again. The next case passes a plain list that also shares a track, and there the music
// plays on.
TEST_F(MusicServiceTest, APlaylistSharingATrackRestartsAtTheNextFrameWithoutAFade)
{
    StartMap();
    music->SetPlaylist(std::make_shared<CountingPlaylistHandle>(std::vector{b, c}));
    EXPECT_FALSE(MusicSource().IsPlaying());
    EXPECT_FALSE(music->IsSwitching());
    runtime.Step(Frame, 2);
    EXPECT_TRUE(MusicSource().IsPlaying());
    EXPECT_TRUE(IsOneOf({b, c}));
    EXPECT_EQ(MusicSource().GetVolume(), 1.0f);
}

TEST_F(MusicServiceTest, AListSharingATrackKeepsThePlayingTrackGoing)
{
    StartMap();
    const Engine::Audio::AudioClipPtr playing = MusicSource().GetClip();
    const Engine::Audio::AudioClipPtr other = playing == a ? b : a;
    runtime.Step(Frame, 4);
    // Read after at least as many playing frames as the next step runs, so a track restarted from
    // zero could not pass it.
    const float playedFor = MusicSource().GetTime();

    music->SetPlaylist({other, c});  // shares the track that does not play
    runtime.Step(Frame, 4);

    EXPECT_FALSE(music->IsSwitching());
    EXPECT_TRUE(MusicSource().IsPlaying());
    EXPECT_EQ(MusicSource().GetClip(), playing);
    EXPECT_GT(MusicSource().GetTime(), playedFor);
    EXPECT_EQ(MusicSource().GetVolume(), 1.0f);
}

// Setting the same handle twice must not release it, since its tracks are still in use. A
// different handle releases the old one inside the SetPlaylist call, before any frame of the fade
// has run.
TEST_F(MusicServiceTest, SettingTheHeldPlaylistAgainKeepsItsHandleUntilAnotherReplacesIt)
{
    const auto first = std::make_shared<CountingPlaylistHandle>(std::vector{a, b});
    const auto second = std::make_shared<CountingPlaylistHandle>(std::vector{c, d});
    music->SetPlaylist(first);
    runtime.Step(Frame, 20);

    music->SetPlaylist(first);
    runtime.Step(Frame, 2);
    EXPECT_EQ(first->Releases, 0);
    EXPECT_TRUE(MusicSource().IsPlaying());
    EXPECT_TRUE(IsOneOf({a, b}));

    music->SetPlaylist(second);
    EXPECT_EQ(first->Releases, 1);
    EXPECT_EQ(second->Releases, 0);
}

TEST_F(MusicServiceTest, ANewListFadesDownAndUpToExactlyOne)
{
    StartMap();
    music->SetPlaylist({c, d});
    EXPECT_TRUE(music->IsSwitching());
    // Three frames are 0.15 s, halfway down the 0.3 s fade, so the volume lies strictly between
    // the two ends.
    runtime.Step(Frame, 3);
    EXPECT_GT(MusicSource().GetVolume(), 0.0f);
    EXPECT_LT(MusicSource().GetVolume(), 1.0f);
    runtime.Step(Frame, 4);  // past 0.3 s: silent, the new track started
    EXPECT_TRUE(IsOneOf({c, d}));
    EXPECT_LT(MusicSource().GetVolume(), 0.5f);
    runtime.Step(Frame, 10);
    EXPECT_FALSE(music->IsSwitching());
    EXPECT_EQ(MusicSource().GetVolume(), 1.0f);
    EXPECT_TRUE(MusicSource().IsPlaying());
}

// The second list arrives while the source is silent and c or d is already loaded. The later call
// has to win: e ends up playing, and the volume still climbs to one.
TEST_F(MusicServiceTest, AnInterruptingSwitchDecidesTheTrackAndEndsAtOne)
{
    StartMap();
    music->SetPlaylist({c, d});
    // Faded out over six frames; the seventh started the new track, and the switch now waits for
    // it to report playing, a wait that only the loop ends.
    runtime.Step(Frame, 7);
    ASSERT_TRUE(IsOneOf({c, d}));
    ASSERT_EQ(MusicSource().GetVolume(), 0.0f);

    music->SetPlaylist({e});
    runtime.Step(Frame, 2);
    EXPECT_TRUE(music->IsSwitching());  // the first switch's end does not clear the second's
    runtime.Step(Frame, 20);
    EXPECT_FALSE(music->IsSwitching());
    EXPECT_EQ(MusicSource().GetClip(), e);
    EXPECT_EQ(MusicSource().GetVolume(), 1.0f);
}

TEST_F(MusicServiceTest, AnInterruptedSwitchIsLoggedAtErrorOnce)
{
    StartMap();
    Engine::ScopedLogCapture capture;
    music->SetPlaylist({c, d});
    runtime.Step(Frame, 3);

    music->SetPlaylist({e});
    runtime.Step(Frame, 20);

    // One switch was cut short and the one to e ran to its end, so a single entry is expected.
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Error), 1);
    EXPECT_TRUE(capture->Contains(Engine::ELogLevel::Error, "The operation was canceled."));
}

// How a run ends under a fade: the runtime ends (a player's quit), or the root scope disposes the
// player first.
class MusicServiceRunEndTest : public MusicServiceTest, public ::testing::WithParamInterface<bool>
{
};

// A fade cut short by the end of the run is no failure: nothing is logged at Error.
TEST_P(MusicServiceRunEndTest, AFadeEndedWithTheRunLogsNoError)
{
    StartMap();
    Engine::ScopedLogCapture capture;
    music->SetPlaylist({c, d});
    runtime.Step(Frame, 3);
    ASSERT_TRUE(music->IsSwitching());

    if (GetParam())
    {
        runtime.Shutdown();
    }
    else
    {
        music->Dispose();
        // A cancelled wait resumes only from the loop; without these frames the ended fade would
        // have had no chance to log.
        runtime.Step(Frame, 2);
    }

    // Unlike a fade cut short by a newer playlist, which is logged once at Error, one ended along
    // with the run stays quiet.
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(RunEnds, MusicServiceRunEndTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& runEnd)
                         { return runEnd.param ? "RuntimeEnds" : "PlayerDisposed"; });

TEST_F(MusicServiceTest, ShortTracksLeaveNoWaitBehind)
{
    music->SetPlaylist({Clip("short", 0.2f), Clip("shorter", 0.15f)});
    runtime.Step(Frame, 20);
    // The count once tracks follow each other steadily. One wait left over per track would raise
    // the later count by about sixty.
    const std::size_t settled = Engine::PendingWaitCount();

    runtime.Step(Frame, 200);  // ten seconds: some sixty tracks

    EXPECT_LE(Engine::PendingWaitCount(), settled);
    EXPECT_LE(settled, 2u);
}

TEST_F(MusicServiceTest, AnInterruptionThatDoesNotSwitchRestoresTheVolume)
{
    StartMap();
    music->SetPlaylist({c, d});
    runtime.Step(Frame, 3);
    const float faded = MusicSource().GetVolume();
    ASSERT_LT(faded, 1.0f);
    // The overlap is judged against {c, d}, the list being switched to, not against the {a, b}
    // that was heard before.
    music->SetPlaylist({c});  // shares c: no switch of its own
    EXPECT_FALSE(music->IsSwitching());
    // No frame has run yet: the call itself puts the volume back, because no fade up will follow
    // to do it.
    EXPECT_EQ(MusicSource().GetVolume(), 1.0f);
    runtime.Step(Frame, 10);
    EXPECT_FALSE(music->IsSwitching());
    EXPECT_EQ(MusicSource().GetVolume(), 1.0f);
    EXPECT_TRUE(MusicSource().IsPlaying());
}

TEST_F(MusicServiceTest, ASwitchWhoseTrackNeverStartsGivesUpWithAWarning)
{
    StartMap();
    Engine::ScopedLogCapture capture;
    music->SetPlaylist({c});
    runtime.Step(Frame, 7);
    // The source is taken away from the switch: its track cannot report playing.
    MusicSource().SetEnabled(false);
    runtime.Step(Frame, 10);
    EXPECT_FALSE(music->IsSwitching());
    EXPECT_TRUE(capture->Contains(Engine::ELogLevel::Warning, "the switch gave up"));
}

TEST_F(MusicServiceTest, AnEmptyListSilencesUntilANewOne)
{
    StartMap();
    // The type is written out because bare braces could equally mean an empty handle pointer.
    music->SetPlaylist(std::vector<Engine::Audio::AudioClipPtr>{});
    EXPECT_FALSE(MusicSource().IsPlaying());
    runtime.Step(Frame, 10);
    EXPECT_FALSE(MusicSource().IsPlaying());
    music->SetPlaylist({a});
    runtime.Step(Frame, 20);
    EXPECT_TRUE(MusicSource().IsPlaying());
    EXPECT_EQ(MusicSource().GetVolume(), 1.0f);
}

TEST_F(MusicServiceTest, NoNextTrackWhileUnfocused)
{
    music->SetPlaylist({Clip("short", 0.2f)});
    runtime.Step(Frame, 20);
    // With a 0.2 s track this frame may fall between two plays, so a loaded clip is enough.
    ASSERT_TRUE(MusicSource().IsPlaying() || MusicSource().GetClip() != nullptr);
    SetFocus(false);
    // Half a second outlasts the 0.2 s track, so a player that ignored the focus would have had
    // time to start it again.
    runtime.Step(Frame, 10);
    EXPECT_FALSE(MusicSource().IsPlaying());
    SetFocus(true);
    runtime.Step(Frame);
    EXPECT_TRUE(MusicSource().IsPlaying());
}

}  // namespace
}  // namespace Quorvane::Core::Audio::Testing
