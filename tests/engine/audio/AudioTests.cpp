/*
 * Checks playback time, the conditions under which a source plays, and how volumes combine on the
 * way to the listener. Sources live on scene objects of a real runtime, and their clocks advance
 * only when a test steps it. Volume checks need no stepping, because mixed and output volumes are
 * computed from the current settings when asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace Engine::Audio
{
namespace
{

class AudioTest : public ::testing::Test
{
protected:
    // The clip is just a name and a length, so no sound data is needed. The returned reference
    // belongs to the scene object, which lives in the fixture's runtime.
    AudioSource& MakeSource(float clipLength, bool loop)
    {
        auto& source = runtime.GetSceneManager().CreateObject("audio-playable").AddComponent<AudioSource>();
        source.SetClip(std::make_shared<AudioClip>(AudioClip{"clip", clipLength}));
        source.SetLoop(loop);
        return source;
    }

    Runtime runtime;
};

TEST_F(AudioTest, OneShotStopsAtItsClipLengthInUnscaledTimeAndALoopKeepsPlaying)
{
    auto& oneShot = MakeSource(1.0f, false);
    auto& looping = MakeSource(1.0f, true);
    // Sound runs in real time: a paused game does not hold a clip.
    runtime.GetLoop().SetTimeScale(0.0f);
    oneShot.Play();
    looping.Play();

    // Three steps of 0.25 give 0.75, still short of the clip's 1.0. Quarters are exact in binary,
    // so the sums carry no rounding error.
    runtime.Step(0.25f, 3);
    EXPECT_TRUE(oneShot.IsPlaying());
    EXPECT_FLOAT_EQ(oneShot.GetTime(), 0.75f);

    // The fourth step lands exactly on the clip's end: the one-shot stops there, while the loop
    // wraps to 0 instead of reporting 1.0.
    runtime.Step(0.25f);
    EXPECT_FALSE(oneShot.IsPlaying());
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_FLOAT_EQ(looping.GetTime(), 0.0f);

    // Ten steps add 2.5, which is two whole rounds of the loop and 0.5 into the third.
    runtime.Step(0.25f, 10);
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_FLOAT_EQ(looping.GetTime(), 0.5f);

    // Play again restarts from the beginning.
    oneShot.Play();
    runtime.Step(0.5f);
    EXPECT_TRUE(oneShot.IsPlaying());
    EXPECT_FLOAT_EQ(oneShot.GetTime(), 0.5f);
}

TEST_F(AudioTest, SourcesThatCanNotPlayReportNotPlaying)
{
    // The capture must exist before the source is played, or the warning would be missed.
    ScopedLogCapture log;

    auto& empty = runtime.GetSceneManager().CreateObject("empty").AddComponent<AudioSource>();
    empty.Play();
    EXPECT_FALSE(empty.IsPlaying());

    auto& disabled = MakeSource(1.0f, false);
    disabled.SetEnabled(false);
    disabled.Play();
    EXPECT_FALSE(disabled.IsPlaying());
    EXPECT_TRUE(log->Contains(ELogLevel::Warning, "Can not play a disabled audio source"));

    auto& stopped = MakeSource(1.0f, true);
    stopped.Play();
    runtime.Step(0.1f);
    // A looping source would never end by itself, so it is the deactivation of its object that
    // stops it.
    stopped.GetSceneObject().SetActive(false);
    EXPECT_FALSE(stopped.IsPlaying());
}

TEST_F(AudioTest, ExposedMixerVolumesSilenceTheirGroupWhilePlaying)
{
    AudioMixer mixer("Mixer");
    auto music = mixer.AddGroup("MusicMixer");
    auto sound = mixer.AddGroup("SoundMixer");
    mixer.ExposeVolume("MusicVolume", *music);
    mixer.ExposeVolume("SoundVolume", *sound);
    EXPECT_EQ(mixer.FindGroup("SoundMixer"), sound);

    auto& source = MakeSource(10.0f, false);
    source.SetOutputGroup(sound);
    source.SetVolume(0.5f);
    source.Play();
    AudioListener listener;
    // The mixer group and the listener both start at full volume, which leaves the source's own
    // 0.5.
    EXPECT_FLOAT_EQ(listener.GetOutputVolume(source), 0.5f);

    EXPECT_TRUE(mixer.SetFloat("SoundVolume", -80.0f));
    EXPECT_EQ(mixer.GetFloat("SoundVolume"), -80.0f);
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), 0.0f);
    // Silence comes from the gain alone: the source keeps playing, and its own volume is
    // untouched, as the return to 0.5 below shows.
    EXPECT_FLOAT_EQ(source.GetMixedVolume(), 0.0f);
    EXPECT_TRUE(source.IsPlaying());

    // Below the range clamps to silence; 0 dB is full volume again.
    EXPECT_TRUE(mixer.SetFloat("SoundVolume", -200.0f));
    EXPECT_EQ(mixer.GetFloat("SoundVolume"), AudioMixer::MinDecibels);
    mixer.SetFloat("SoundVolume", 0.0f);
    EXPECT_FLOAT_EQ(source.GetMixedVolume(), 0.5f);
    source.SetMute(true);
    EXPECT_FLOAT_EQ(source.GetMixedVolume(), 0.0f);
    source.SetMute(false);
    listener.SetVolume(0.0f);
    EXPECT_FLOAT_EQ(listener.GetOutputVolume(source), 0.0f);

    EXPECT_FALSE(mixer.SetFloat("Unknown", 0.0f));
    // An unknown parameter is answered with false or an empty optional, whereas a NaN value or a
    // reused name throws.
    EXPECT_EQ(mixer.GetFloat("Unknown"), std::nullopt);
    EXPECT_THROW(mixer.SetFloat("SoundVolume", std::nanf("")), ArgumentException);
    EXPECT_THROW(mixer.AddGroup("SoundMixer"), DuplicateKeyException);
    EXPECT_THROW(mixer.ExposeVolume("SoundVolume", *music), DuplicateKeyException);
    // A mixer exposes only groups of its own; this one is handed a group that the first mixer
    // created.
    AudioMixer other;
    EXPECT_THROW(other.ExposeVolume("SoundVolume", *sound), ArgumentException);
}

}  // namespace
}  // namespace Engine::Audio
