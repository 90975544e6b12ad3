/*
 * Tests the audio service on a simulated clock: one-shots and loops that borrow sources from a
 * pool, and a master volume that follows focus and an on/off switch. Playing returns a task or a
 * cancellation source, and time moves on only when the runtime is stepped by 0.05 s frames. The
 * tests compare frames stepped with clip length, then count sources to see whether the pool grew
 * or reused what it had.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "tests/framework/audio/AudioTestFixture.h"

namespace Quorvane::Core::Audio::Testing
{
namespace
{

using AudioServiceTest = AudioFixture;

TEST_F(AudioServiceTest, OverlappingOneShotsGrowThePoolOnceAndReuseItAfter)
{
    EXPECT_EQ(SourceCount(), 1);  // the music source
    const auto clip = Clip("tap", 0.5f);
    // The first round makes the ten sources, the second has to manage with the same ten.
    for (int round = 0; round < 2; ++round)
    {
        std::vector<Engine::Task<void>> plays;
        for (int i = 0; i < 10; ++i)
        {
            plays.push_back(audio->PlayOneShot(clip, 0.5f));
        }
        // Eight frames are 0.4 s, short of the 0.5 s clip. The four after them bring it to 0.6 s,
        // past its end.
        runtime.Step(Frame, 8);
        for (const auto& play : plays)
        {
            EXPECT_FALSE(play.IsCompleted());
        }
        runtime.Step(Frame, 4);
        for (const auto& play : plays)
        {
            EXPECT_EQ(play.Status(), Engine::ETaskStatus::Succeeded);
        }
        // Ten pooled sources and the music source, the same after both rounds.
        EXPECT_EQ(SourceCount(), 11) << "round " << round;
    }
    // The music source was never one of them.
    EXPECT_EQ(MusicSource().GetClip(), nullptr);
    EXPECT_TRUE(MusicSource().GetSceneObject().IsActiveSelf());
}

TEST_F(AudioServiceTest, ACancelledOneShotFreesItsSourceAtTheNextFrame)
{
    Engine::CancellationTokenSource cancel;
    Engine::Task<void> play = audio->PlayOneShot(Clip("long", 5.0f), cancel.Token());
    runtime.Step(Frame, 4);
    cancel.Cancel();
    // Cancelling takes effect in the next frame, not inside Cancel. The task then ends as
    // succeeded, so a caller does not see the cancellation in its status.
    EXPECT_FALSE(play.IsCompleted());
    runtime.Step(Frame);
    EXPECT_EQ(play.Status(), Engine::ETaskStatus::Succeeded);
    Engine::Task<void> next = audio->PlayOneShot(Clip("tap", 0.1f));
    // The music source and one pooled source: the second sound plays on the one just freed.
    EXPECT_EQ(SourceCount(), 2);
    runtime.Step(Frame, 4);
    EXPECT_TRUE(next.IsCompleted());
}

TEST_F(AudioServiceTest, PlayLoopPlaysUntilCancelledThenReturnsItsSource)
{
    Engine::CancellationTokenSource loop = audio->PlayLoop(Clip("hum", 0.2f));
    // Twenty frames are 1 s, five times the clip's length, so a source still playing must be
    // looping.
    runtime.Step(Frame, 20);
    const auto sources = runtime.GetSceneManager().FindObjectsOfType<Engine::Audio::AudioSource>();
    const auto playing =
        std::count_if(sources.begin(), sources.end(), [](auto* s) { return s->IsPlaying(); });
    EXPECT_EQ(playing, 1);
    loop.Cancel();
    runtime.Step(Frame);
    // The argument includes inactive objects, which is how sources returned to the pool are found
    // as well. The search below leaves them out.
    for (auto* source : runtime.GetSceneManager().FindObjectsOfType<Engine::Audio::AudioSource>(true))
    {
        EXPECT_FALSE(source->IsPlaying());
    }
    EXPECT_EQ(runtime.GetSceneManager().FindObjectsOfType<Engine::Audio::AudioSource>().size(), 1u);  // music
}

TEST_F(AudioServiceTest, MasterVolumeIsOneOnlyWhileEnabledAndFocused)
{
    struct Row
    {
        const char* step;
        float expected;
    };
    // The steps build on each other. After "disable", regaining focus still gives 0 until
    // "enable"; after the second "unfocus", "enable" gives 0 until focus returns.
    const std::vector<Row> rows = {
        {"start", 1.0f},   {"unfocus", 0.0f}, {"focus", 1.0f},  {"disable", 0.0f},
        {"unfocus", 0.0f}, {"focus", 0.0f},   {"enable", 1.0f}, {"unfocus", 0.0f},
        {"enable", 0.0f},  {"focus", 1.0f},   {"check", 1.0f},
    };
    for (const Row& row : rows)
    {
        // Made a std::string so that == compares the text and not the addresses.
        const std::string step = row.step;
        if (step == "unfocus" || step == "focus")
        {
            SetFocus(step == "focus");
        }
        else if (step == "disable")
        {
            audio->Disable();
        }
        else if (step == "enable")
        {
            audio->Enable();
        }
        else if (step == "check")
        {
            audio->CheckFocusedAndEnabled();
        }
        EXPECT_EQ(listener->GetVolume(), row.expected) << step;
    }
}

TEST_F(AudioServiceTest, AOneShotWithoutFocusStillEndsOnTime)
{
    SetFocus(false);
    Engine::Task<void> play = audio->PlayOneShot(Clip("tap", 0.2f));
    // Six frames are 0.3 s, longer than the 0.2 s clip: the sound runs its course even though the
    // master volume is 0.
    runtime.Step(Frame, 6);
    EXPECT_TRUE(play.IsCompleted());
    EXPECT_EQ(listener->GetVolume(), 0.0f);
}

}  // namespace
}  // namespace Quorvane::Core::Audio::Testing
