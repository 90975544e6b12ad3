/*
 * Checks that clips and mixers load as content, both on their own and through the data records and
 * components that refer to them. The fixture registers the needed types before the system starts,
 * puts two generated sounds and a mixer into memory storage, and runs a load to its end in one
 * call. The tests then follow the sharing of the loaded objects, their release, and the errors for
 * bad references or mixer files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerAsset.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/References.h"
#include "engine/data/JsonSerializer.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace Engine::Assets::Testing
{
namespace
{

using Audio::AudioClipPtr;
using Audio::AudioMixerAsset;
using ::testing::HasSubstr;

// A data record holding clips directly, as the game's playlists and sound settings do.
struct Jingles
{
    // Written in JSON as {"$asset": "address"}; the loaded record then holds the clip itself, not
    // its address.
    AudioClipPtr Intro;
    std::vector<AudioClipPtr> Tracks;
};

// A component holding a clip and a mixer, as a scope component of the game does.
class Jukebox : public Component
{
public:
    // The clip is held as a plain shared pointer and the mixer through an AssetRef, so both ways
    // of referring to an asset are exercised in one component.
    AudioClipPtr Clip;
    Content::AssetRef<AudioMixerAsset> Mixer;
};

// A mono 8-bit WAV file of `samples` samples at 8000 Hz.
std::string Wav(std::uint32_t samples)
{
    // Writes the lowest bytes of a number, least significant first, as WAV requires: word(8000, 4)
    // gives 40 1F 00 00 in hex.
    auto word = [](std::uint32_t value, int bytes)
    {
        std::string text;
        for (int i = 0; i < bytes; ++i)
        {
            text.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
        return text;
    };
    // In the order of the format: PCM, one channel, 8000 samples a second, 8000 bytes a second, 1
    // byte for a sample frame, 8 bits a sample. These fields take 2+2+4+4+2+2 = 16 bytes, the
    // chunk length written below.
    const std::string format =
        word(1, 2) + word(1, 2) + word(8000, 4) + word(8000, 4) + word(1, 2) + word(8, 2);
    // Samples of 8 bits are unsigned in WAV, so silence is the middle value 0x80 and not 0.
    const std::string body = "WAVEfmt " + word(16, 4) + format + "data" + word(samples, 4) +
                             std::string(samples, static_cast<char>(0x80));
    // The RIFF length counts what follows it, not the eight bytes before: for 4000 samples that is
    // 36 + 4000 = 4036.
    return "RIFF" + word(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// Voice has no "ExposedVolume", so it is a group whose volume cannot be reached by a parameter
// name.
constexpr const char* Mixer = R"({"$type": "Engine.Audio.AudioMixerAsset", "Groups": [
    {"Name": "Music", "ExposedVolume": "MusicVolume"},
    {"Name": "Sound", "ExposedVolume": "SoundVolume"},
    {"Name": "Voice"}]})";

// Adds audio types, stock files and a blocking load to the base fixture. StartWith must come
// before Load, since it creates the asset system.
class AudioAssetTest : public AssetSystemTest
{
protected:
    // Runs after the base constructor and before a test starts the system, so the types are known
    // when content is first read. The names given to Field are the member names used in the JSON.
    AudioAssetTest()
    {
        RegisterEngineTypes(_types);
        _registry.Register<Jingles>("Tests.Jingles")
            .Field("Intro", &Jingles::Intro)
            .Field("Tracks", &Jingles::Tracks);
        Content::RegisterComponent<Jukebox>(_types, "Tests.Jukebox")
            .Field("Clip", &Jukebox::Clip)
            .Field("Mixer", &Jukebox::Mixer);
    }

    // Each call replaces the asset system with a new one over the given files. The stock files are
    // added with emplace, which keeps an entry the test has already supplied under the same
    // address.
    void StartWith(std::map<std::string, std::string> files)
    {
        // At 8000 samples a second, 4000 samples last 0.5 seconds and the 16000 of the loop last
        // 2.
        files.emplace("Sounds/intro.wav", Wav(4000));
        files.emplace("Sounds/loop.wav", Wav(16000));
        files.emplace("Audio/Main.asset", Mixer);
        Start(std::make_shared<MemoryStorage>(std::move(files)));
    }

    // Steps until the load ends or the frame limit is reached, so callers still check the status.
    // The returned handle holds the reference: the asset may unload once it is dropped.
    template <class T>
    AssetOperation<T> Load(const std::string& address)
    {
        AssetOperation<T> load = _assets->LoadAssetAsync<T>(address);
        StepUntil([&] { return load.IsDone(); });
        return load;
    }

    // Has no branch for exceptions outside std::exception; such a one leaves this function and
    // fails the test.
    static std::string Failure(const std::exception_ptr& failure)
    {
        try
        {
            std::rethrow_exception(failure);
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
    }
};

// The record names three clips by address, two of them the same, and a null. Loading it must load
// the clips, and releasing it must unload them, as nothing else holds them.
TEST_F(AudioAssetTest, ClipsOfADataAssetLoadWithItAndUnloadWithIt)
{
    StartWith({{"Data/Jingles.asset", R"({"$type": "Tests.Jingles", "Intro": {"$asset": "Sounds/intro.wav"},
        "Tracks": [{"$asset": "Sounds/intro.wav"}, {"$asset": "Sounds/loop.wav"}, null]})"}});
    AssetOperation<Jingles> jingles = Load<Jingles>("Data/Jingles.asset");
    ASSERT_EQ(jingles.Status(), EOperationStatus::Succeeded);

    const Jingles& record = *jingles.Result();
    ASSERT_NE(record.Intro, nullptr);
    EXPECT_EQ(record.Intro->Name, "Sounds/intro.wav");
    EXPECT_FLOAT_EQ(record.Intro->Length, 0.5f);
    ASSERT_EQ(record.Tracks.size(), 3u);
    // One load of a clip however often the record names it.
    EXPECT_EQ(record.Tracks[0], record.Intro);
    EXPECT_FLOAT_EQ(record.Tracks[1]->Length, 2.0f);
    // A null entry keeps its place in the list as an empty pointer, so later indices do not shift.
    EXPECT_EQ(record.Tracks[2], nullptr);
    EXPECT_TRUE(_assets->IsLoaded("Sounds/intro.wav"));
    EXPECT_TRUE(_assets->IsLoaded("Sounds/loop.wav"));

    jingles.Release();
    EXPECT_FALSE(_assets->IsLoaded("Sounds/intro.wav"));
    EXPECT_FALSE(_assets->IsLoaded("Sounds/loop.wav"));
}

// A bad reference must fail the record that contains it, not leave an empty clip in it.
TEST_F(AudioAssetTest, ABadClipReferenceFailsTheDataAsset)
{
    struct Case
    {
        const char* Intro;
        const char* Message;
    };
    // The cases are an asset of the wrong type, a bare string where the {"$asset": ...} form is
    // needed, and an address with no file.
    const std::vector<Case> cases = {
        {R"({"$asset": "Audio/Main.asset"})", "is not of the type this member holds"},
        {R"("Sounds/intro.wav")", R"(An asset reference is written {"$asset": "address"})"},
        {R"({"$asset": "Sounds/missing.wav"})", "Sounds/missing.wav"},
    };
    for (const Case& c : cases)
    {
        // Starts a fresh system for each case; the handle of the previous case has already gone at
        // the end of its loop pass.
        StartWith(
            {{"Data/Bad.asset", std::string(R"({"$type": "Tests.Jingles", "Intro": )") + c.Intro + "}"}});
        AssetOperation<Jingles> bad = Load<Jingles>("Data/Bad.asset");
        EXPECT_EQ(bad.Status(), EOperationStatus::Failed) << c.Intro;
        EXPECT_THAT(Failure(bad.Exception()), HasSubstr(c.Message)) << c.Intro;
        EXPECT_FALSE(_assets->IsLoaded("Sounds/intro.wav")) << c.Intro;
    }
}

TEST_F(AudioAssetTest, AClipIsReadOnlyWithTheContentThatLoadsIt)
{
    // Outside content there is no loaded clip for the address to stand for.
    const Data::SettingsReadResult<Jingles> read =
        Data::JsonSerializer(_registry).ReadSettings<Jingles>(R"({"Intro": {"$asset": "Sounds/intro.wav"}})");
    // The failure comes back as a null value with an error text, not as an exception.
    EXPECT_EQ(read.Value, nullptr);
    EXPECT_THAT(read.Error, HasSubstr("is read only with the content that loads it"));
}

// Volumes are set by the exposed parameter name, while gains are read from the group. The changed
// state belongs to the loaded asset and is lost when it unloads.
TEST_F(AudioAssetTest, AnAuthoredMixerExposesTheVolumesOfItsGroups)
{
    StartWith({});
    AssetOperation<AudioMixerAsset> first = Load<AudioMixerAsset>("Audio/Main.asset");
    ASSERT_EQ(first.Status(), EOperationStatus::Succeeded);
    const std::shared_ptr<Audio::AudioMixer> mixer = first.Result()->GetMixer();
    ASSERT_EQ(mixer->GetGroups().size(), 3u);
    EXPECT_EQ(mixer->GetGroups()[0]->GetName(), "Music");
    EXPECT_EQ(mixer->GetFloat("MusicVolume"), 0.0f);
    // "Voice" is the name of a group, but it exposes no parameter, so there is no value to give.
    EXPECT_EQ(mixer->GetFloat("Voice"), std::nullopt);

    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -80.0f));
    // The parameter is not the gain itself: -80 gives a gain of exactly 0, and the untouched 0 of
    // Sound gives 1.
    EXPECT_EQ(mixer->FindGroup("Music")->GetGain(), 0.0f);
    EXPECT_EQ(mixer->FindGroup("Sound")->GetGain(), 1.0f);

    // Every holder of the loaded asset shares the live mixer; a load after the last release
    // starts again from the authored state.
    AssetOperation<AudioMixerAsset> second = Load<AudioMixerAsset>("Audio/Main.asset");
    EXPECT_EQ(second.Result()->GetMixer(), mixer);
    first.Release();
    second.Release();
    // The local mixer pointer still keeps the old mixer alive at -80, so the 0 read below shows
    // that a new one was built.
    AssetOperation<AudioMixerAsset> later = Load<AudioMixerAsset>("Audio/Main.asset");
    EXPECT_EQ(later.Result()->GetMixer()->GetFloat("MusicVolume"), 0.0f);
}

// Groups and exposed volumes are looked up by name, so a name that repeats or is absent would
// leave a lookup unclear; the asset is refused.
TEST_F(AudioAssetTest, AMixerWithRepeatedNamesDoesNotLoad)
{
    // In order: two groups of one name, two groups exposing one parameter, and a group without a
    // name.
    const std::vector<std::string> groups = {
        R"([{"Name": "Music"}, {"Name": "Music"}])",
        R"([{"Name": "Music", "ExposedVolume": "Volume"}, {"Name": "Sound", "ExposedVolume": "Volume"}])",
        R"([{"ExposedVolume": "Volume"}])",
    };
    for (const std::string& list : groups)
    {
        StartWith(
            {{"Audio/Bad.asset", R"({"$type": "Engine.Audio.AudioMixerAsset", "Groups": )" + list + "}"}});
        AssetOperation<AudioMixerAsset> bad = Load<AudioMixerAsset>("Audio/Bad.asset");
        EXPECT_EQ(bad.Status(), EOperationStatus::Failed) << list;
        EXPECT_THAT(Failure(bad.Exception()), HasSubstr("Groups")) << list;
    }
}

// Checks that references survive two steps: building an object from a template, and cloning that
// built object.
TEST_F(AudioAssetTest, AComponentRefersToTheMixerAndItsClipsAndACloneKeepsThem)
{
    StartWith({{"Box.template", R"({"components": [{"$type": "Tests.Jukebox",
        "Clip": {"$asset": "Sounds/loop.wav"}, "Mixer": {"$asset": "Audio/Main.asset"}}]})"}});
    AssetOperation<Content::Template> box = Load<Content::Template>("Box.template");
    ASSERT_EQ(box.Status(), EOperationStatus::Succeeded);
    // Loaded while the template holds the same mixer, so this handle gives the shared one to
    // compare with.
    AssetOperation<AudioMixerAsset> mixer = Load<AudioMixerAsset>("Audio/Main.asset");

    SceneObject& built = Content::Instantiate(*box.Result());
    const Jukebox* jukebox = built.GetComponent<Jukebox>();
    ASSERT_NE(jukebox, nullptr);
    ASSERT_NE(jukebox->Clip, nullptr);
    EXPECT_EQ(jukebox->Clip->Name, "Sounds/loop.wav");
    ASSERT_TRUE(jukebox->Mixer);
    EXPECT_EQ(jukebox->Mixer->GetMixer(), mixer.Result()->GetMixer());

    // This overload copies a live object, with the registered types to go by. The clone must point
    // to the same clip and mixer, not to copies of them.
    const Jukebox* clone = Content::Instantiate(_types, built).GetComponent<Jukebox>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Clip, jukebox->Clip);
    EXPECT_EQ(clone->Mixer.Asset(), jukebox->Mixer.Asset());
}

}  // namespace
}  // namespace Engine::Assets::Testing
