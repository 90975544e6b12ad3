/*
 * Drives the asset system through a stepped runtime and checks loads, downloads, reference counts,
 * injected faults and failure reports. A test first starts the system over the real content folder
 * or over files held in memory, then begins an operation and steps frames until it ends, since
 * results arrive in a later frame and not inside the call. Failures are kept in the operation as
 * exception pointers, which two helpers turn into a kind or a text to compare. The overlay test
 * stands apart: it works on storage alone, with no runtime.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetException.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/AssetTypes.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentModel.h"
#include "engine/localization/ContentStringTableLoader.h"
#include "engine/localization/LocaleFile.h"
#include "engine/localization/LocalizationSystem.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace Engine::Assets::Testing
{
namespace
{

using Content::Testing::GoalsInfo;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// An exception_ptr can be looked into only by rethrowing it. An exception of another type gives
// nullopt, which equals no EAssetError, so a comparison fails instead of the exception leaving the
// test. The pointer must not be null, as rethrow_exception requires.
std::optional<EAssetError> KindOf(const std::exception_ptr& failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const AssetException& error)
    {
        return error.Kind();
    }
    catch (...)
    {
        return std::nullopt;
    }
}

// Works like KindOf, but takes the text of whatever derives from std::exception. The "?" for other
// types contains none of the texts the tests look for, so such a failure cannot pass for the
// expected one.
std::string MessageOf(const std::exception_ptr& failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "?";
    }
}

// Follows one sprite through two loads: the count reaches 2, the first release leaves it loaded,
// and the loss of the second handle unloads it.
TEST_F(AssetSystemTest, LoadsAreCountedAndTheAssetUnloadsWithTheLastRelease)
{
    StartWithContentFolder();
    const std::string coin = "Samples/Icons/coin.png";
    AssetOperation<Sprite> first = _assets->LoadAssetAsync<Sprite>(coin);
    EXPECT_FALSE(first.IsDone());
    _runtime.Step(Frame);
    ASSERT_EQ(first.Status(), EOperationStatus::Succeeded);

    // A second load of a loaded asset still completes in a later frame, never inside the call.
    auto second = std::make_unique<AssetOperation<Sprite>>(_assets->LoadAssetAsync<Sprite>(coin));
    EXPECT_FALSE(second->IsDone());
    // The count already includes the second load, although that load has not completed yet.
    EXPECT_EQ(_assets->ReferenceCount(coin), 2);
    _runtime.Step(Frame);
    // Equal pointers: the second load hands out the sprite that is already loaded and does not
    // build another.
    EXPECT_EQ(second->Result(), first.Result());

    // A copied handle stands for the same load and adds no reference. Releasing through one
    // therefore ends the other as well, and a second release through the copy throws instead of
    // lowering the count twice.
    AssetOperation<Sprite> copy = first;
    first.Release();
    EXPECT_FALSE(copy.IsValid());
    EXPECT_THROW(copy.Release(), InvalidOperationException);
    // Release gives up the claim on the asset, but the handle still returns its result. The sprite
    // stays loaded because of the second load.
    EXPECT_NE(first.Result(), nullptr);
    EXPECT_TRUE(_assets->IsLoaded(coin));
    // Dropping the last handle of a valid load releases it too.
    second.reset();
    EXPECT_FALSE(_assets->IsLoaded(coin));
    // Both first and copy are still in scope here, so a released handle no longer counts.
    EXPECT_EQ(_assets->ReferenceCount(coin), 0);
}

// The sprite is never requested by the test at first; it is loaded because the template refers to
// it. Its lifetime then depends on two holders, the template and a load of its own, and it unloads
// only when both are gone.
TEST_F(AssetSystemTest, AnAssetHoldsWhatItRefersToUntilItUnloads)
{
    StartWithContentFolder();
    AssetOperation<Content::Template> crate =
        _assets->LoadAssetAsync<Content::Template>("Samples/Templates/Crate.template");
    // StepUntil gives up after 30 frames, so the status has to be asserted afterwards: returning
    // from it does not prove that the load ended.
    StepUntil([&] { return crate.IsDone(); });
    ASSERT_EQ(crate.Status(), EOperationStatus::Succeeded);
    EXPECT_TRUE(_assets->IsLoaded("Samples/Icons/marker.png"));

    // Gives the sprite a holder besides the template, so that releasing the template alone must
    // not unload it.
    AssetOperation<Sprite> marker = _assets->LoadAssetAsync<Sprite>("Samples/Icons/marker.png");
    _runtime.Step(Frame);
    crate.Release();
    EXPECT_FALSE(_assets->IsLoaded("Samples/Templates/Crate.template"));
    EXPECT_TRUE(_assets->IsLoaded("Samples/Icons/marker.png"));
    marker.Release();
    EXPECT_FALSE(_assets->IsLoaded("Samples/Icons/marker.png"));
}

// Runs the localisation system on top of the asset system, so its string tables come from the
// content folder through ordinary asset loads.
TEST_F(AssetSystemTest, LocalisationReadsTheLocaleLabelFromContent)
{
    StartWithContentFolder();
    Localization::LocalizationSystem localization(
        std::make_shared<Localization::ContentStringTableLoader>(*_assets));
    // Initialize loads content, so it needs frames to pass; the task must be stepped to its end
    // before the result is taken.
    Task<void> initialized = localization.Initialize();
    StepUntil([&] { return initialized.IsCompleted(); });

    // Rethrows a failure of Initialize here, so that it is reported as itself and not as a missing
    // locale further down.
    initialized.GetResult();
    ASSERT_TRUE(localization.SelectedLocale());
    EXPECT_EQ(localization.SelectedLocale()->Code, "en");
    EXPECT_EQ(localization.GetLocalizedString("Strings", "ui.button.ok"), std::optional<std::string>("OK"));
    // The strings can be looked up although their file is not loaded: the system does not keep the
    // text asset once it has its table.
    EXPECT_FALSE(_assets->IsLoaded("Locale/en.strings"));
}

// Starts five loads side by side, one for each kind of reading checked here plus one that asks for
// the wrong type, and then checks what came out of the files.
TEST_F(AssetSystemTest, TypedAssetsReadTheirFiles)
{
    StartWithContentFolder();
    auto sprite = _assets->LoadAssetAsync<Sprite>("Samples/Icons/coin.png");
    auto clip = _assets->LoadAssetAsync<Audio::AudioClip>("Samples/Sounds/chime.wav");
    auto locale = _assets->LoadAssetAsync<TextAsset>("Locale/en.strings");
    auto goals = _assets->LoadAssetAsync<GoalsInfo>("Samples/Data/Goals.asset");
    // Asks for the same file as the clip load above, but as a sprite. Only this load may fail; the
    // clip must still arrive.
    auto wrongType = _assets->LoadAssetAsync<Sprite>("Samples/Sounds/chime.wav");
    // Only goals is waited for, so the checks below also need the other four loads to have ended
    // by that frame.
    StepUntil([&] { return goals.IsDone(); });

    ASSERT_TRUE(sprite.Result() && clip.Result() && locale.Result() && goals.Result());
    EXPECT_EQ(sprite.Result()->GetPixelSize(), Vector2(32.0f, 32.0f));
    EXPECT_EQ(sprite.Result()->GetPivot(), Vector2(0.5f, 0.5f));
    ASSERT_NE(sprite.Result()->GetTexture(), nullptr);
    EXPECT_EQ(sprite.Result()->GetTexture()->GetWidth(), 32);
    EXPECT_FLOAT_EQ(clip.Result()->Length, 0.5f);
    // A TextAsset carries the bare text, so the locale file is parsed here in a separate step
    // before its code can be checked.
    const std::optional<Localization::LocaleFile> english =
        Localization::ParseLocaleFile(locale.Result()->Text, locale.Result()->Address);
    ASSERT_TRUE(english);
    EXPECT_EQ(english->Locale.Code, "en");
    EXPECT_EQ(goals.Result()->Counts, (std::vector<int>{3, 5}));
    // The size is asserted before index 1 is used, and the reference before it is followed: a
    // failed ASSERT leaves the test, where an EXPECT would go on into a bad access.
    ASSERT_EQ(goals.Result()->Sprites.size(), 2u);
    ASSERT_TRUE(goals.Result()->Sprites[1]);
    EXPECT_EQ(goals.Result()->Sprites[1]->GetPixelSize(), Vector2(16.0f, 24.0f));

    EXPECT_EQ(wrongType.Status(), EOperationStatus::Failed);
    EXPECT_EQ(KindOf(wrongType.Exception()), EAssetError::LoadFailed);
    EXPECT_THAT(MessageOf(wrongType.Exception()),
                HasSubstr("its kind is audio clip, not the type asked for"));
}

// Shaders are read during the start, so a lookup works before a material has been loaded. The
// material then refers to its shader by name and brings its own property values.
TEST_F(AssetSystemTest, ShadersAreKnownByNameFromTheStartAndMaterialsLoadWithTheirValues)
{
    Start(std::make_shared<MemoryStorage>(std::map<std::string, std::string>{
        {"Shaders/Extended.shader",
         R"({"Name": "Sprites/Extended", "Properties": {"_Black": {"R": 0, "G": 0, "B": 0}, "_Power": 2}})"},
        {"Looks/Glow.mat", R"({"Shader": "Sprites/Extended", "Properties": {
            "_Color": {"R": 1, "G": 0.5}, "_Hole": {"X": 1, "Y": 2, "Z": 3, "W": 4}, "_Power": 0.5}})"},
    }));
    // The key is the "Name" inside the file, not the address Shaders/Extended.shader.
    const std::shared_ptr<const Shader> extended = _runtime.GetShaders().Find("Sprites/Extended");
    ASSERT_NE(extended, nullptr);
    // The file gives R, G and B only; the alpha left out must come to the same value as in
    // Color::Black().
    EXPECT_EQ(extended->GetProperties().GetColor("_Black"), Color::Black());
    EXPECT_EQ(extended->GetProperties().GetFloat("_Power"), 2.0f);

    AssetOperation<Material> glow = _assets->LoadAssetAsync<Material>("Looks/Glow.mat");
    StepUntil([&] { return glow.IsDone(); });
    ASSERT_NE(glow.Result(), nullptr);
    const Material& material = *glow.Result();
    EXPECT_EQ(material.GetName(), "Looks/Glow.mat");
    EXPECT_EQ(material.GetShaderName(), "Sprites/Extended");
    // Channels left out take defaults: {"R": 1, "G": 0.5} becomes (1, 0.5, 0, 1), with blue 0 and
    // alpha 1.
    EXPECT_EQ(material.GetColor("_Color"), Color(1.0f, 0.5f, 0.0f, 1.0f));
    // The members X, Y, Z and W make this property a vector, where R, G, B and A make a colour.
    EXPECT_EQ(material.GetVector("_Hole"), Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    // The material's own 0.5, not the 2 its shader declares for the same property.
    EXPECT_EQ(material.GetFloat("_Power"), 0.5f);
    // What the file lists, not what the shader declares.
    EXPECT_FALSE(material.HasProperty("_Black"));
}

// One unreadable shader must fail the whole start, and the good one beside it must not be left
// defined in the runtime.
TEST_F(AssetSystemTest, ABrokenShaderFailsTheStartAndDefinesNoShader)
{
    // Builds its own system instead of calling Start, which takes the result of Initialize and
    // would let the expected exception out of the test.
    AssetSystem assets(_runtime,
                       std::make_shared<MemoryStorage>(std::map<std::string, std::string>{
                           {"Shaders/Good.shader", R"({"Name": "Good"})"},
                           {"Shaders/Bad.shader", R"({"Name": "Bad", "Properties": [1]})"},
                       }),
                       _types);
    Task<void> initialized = assets.Initialize();
    // No frame is stepped first, so the failure has to be in the task as soon as Initialize
    // returns.
    EXPECT_THROW(initialized.GetResult(), Content::ContentException);
    EXPECT_FALSE(assets.IsInitialized());
    EXPECT_EQ(_runtime.GetShaders().Find("Good"), nullptr);
}

// Addresses are matched exactly against what the system learned at its start, so a wrong one is
// refused without asking the storage anything.
TEST_F(AssetSystemTest, AnAddressOutsideTheCatalogueIsUnknownWithoutTouchingTheFileSystem)
{
    auto folder = std::make_shared<CountingFolder>();
    Start(folder);
    // Taken after Start, so that the listing and reading done for the start are not counted
    // against the lookups below.
    const int reads = folder->Reads;
    const int listings = folder->Listings;
    // Several of these could reach a real file if they were used as paths:
    // "Samples/Icons/../Icons/coin.png" resolves to the coin, and the lower-case spelling does so
    // on a file system that ignores case.
    const char* const addresses[] = {"../secret",
                                     "/etc/passwd",
                                     "Samples/Icons/../Icons/coin.png",
                                     "samples/icons/coin.png",
                                     "Samples/Icons",
                                     "Samples/Icons/coin.png ",
                                     "",
                                     "catalogue.json"};
    for (const char* address : addresses)
    {
        SCOPED_TRACE(address);
        EXPECT_EQ(_assets->Exists(address), 0);
        AssetOperation<Sprite> load = _assets->LoadAssetAsync<Sprite>(address);
        // Even a refusal that is known at once is reported in a later frame, so callers see one
        // order of events for success and failure.
        EXPECT_FALSE(load.IsDone());
        _runtime.Step(Frame);
        ASSERT_EQ(load.Status(), EOperationStatus::Failed);
        EXPECT_EQ(KindOf(load.Exception()), EAssetError::UnknownAddress);
        // Downloads look keys up by a path of their own, so they are checked with the same
        // addresses.
        DownloadOperation download = _assets->DownloadDependenciesAsync({address});
        _runtime.Step(Frame);
        EXPECT_EQ(KindOf(download.Exception()), EAssetError::UnknownAddress);
    }
    EXPECT_EQ(folder->Reads, reads);
    EXPECT_EQ(folder->Listings, listings);
    // Shows that the zeros above come from the addresses and not from an empty catalogue.
    EXPECT_EQ(_assets->Exists("Samples/Icons/coin.png"), 1);
}

TEST(ContentOverlayTest, AFileHeldInMemoryReplacesTheOneBelowAndTheOthersReadThrough)
{
    auto under = std::make_shared<MemoryStorage>(
        std::map<std::string, std::string>{{"a.scene", "below"}, {"b.scene", "kept"}});
    ContentOverlay overlay(under, {{"a.scene", "above"}, {"c.scene", "added"}});

    // Files found only below come first, then those of the overlay. The replaced a.scene appears
    // once, in the overlay's part.
    EXPECT_THAT(overlay.ListFiles(), ElementsAre("b.scene", "a.scene", "c.scene"));
    EXPECT_EQ(overlay.ReadFile("a.scene"), "above");
    EXPECT_EQ(overlay.ReadFile("b.scene"), "kept");
    EXPECT_EQ(overlay.ReadFile("c.scene"), "added");
    EXPECT_EQ(overlay.ReadFile("d.scene"), std::nullopt);
    // Only b.scene and d.scene reach the storage below; a.scene and c.scene are answered from
    // memory.
    EXPECT_EQ(under->Reads, 2);
}

TEST_F(AssetSystemTest, LabelDownloadsReportProgressAndReleaseThemselves)
{
    StartWithContentFolder();
    // Stretches an operation over four frames, so the progress can be seen at 1/4, 2/4, 3/4 and
    // 4/4.
    _assets->Faults().OperationFrames = 4;
    std::vector<float> progress;
    // With true as the second argument the download releases itself when it ends: below, the
    // handle is invalid without a call to Release, yet its status and progress can still be read.
    DownloadOperation download = _assets->DownloadDependenciesAsync(
        {"Workshop"}, true, [&](float value) { progress.push_back(value); });
    const int frames = StepUntil([&] { return download.IsDone(); });

    EXPECT_EQ(frames, 4);
    EXPECT_EQ(download.Status(), EOperationStatus::Succeeded);
    EXPECT_THAT(progress, ElementsAre(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_FALSE(download.IsValid());
    EXPECT_FLOAT_EQ(download.Progress(), 1.0f);

    // With false the handle stays valid after the end and the caller has to release it.
    DownloadOperation kept = _assets->DownloadDependenciesAsync({"Yard", "Locale"}, false);
    StepUntil([&] { return kept.IsDone(); });
    EXPECT_EQ(kept.Status(), EOperationStatus::Succeeded);
    EXPECT_TRUE(kept.IsValid());
    kept.Release();
    EXPECT_FALSE(kept.IsValid());
}

// Covers a failing label, an unknown key and a failing dependency, then the switch that fails
// downloads in general. The reason must name the part at fault, not just the request.
TEST_F(AssetSystemTest, FailingDownloadsEndWithTheirReason)
{
    StartWithContentFolder();
    _assets->Faults().FailingLabels.insert("Yard");
    _assets->Faults().FailingAddresses.insert("Samples/Icons/marker.png");
    struct Case
    {
        std::vector<std::string> Keys;
        EAssetError Kind;
        const char* Message;
    };
    // In the second case one unknown key fails the whole request, although 'Locale' exists. In the
    // third the request names only a scene, so the fault is met by following its references.
    const std::vector<Case> cases = {
        {{"Yard"}, EAssetError::DownloadFailed, "label 'Yard'"},
        {{"Locale", "Nowhere"}, EAssetError::UnknownAddress, "No asset or label 'Nowhere'"},
        // The scene's template refers to the failing sprite.
        {{"Samples/Scenes/Workshop.scene"}, EAssetError::DownloadFailed, "'Samples/Icons/marker.png'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Message);
        DownloadOperation download = _assets->DownloadDependenciesAsync(c.Keys);
        StepUntil([&] { return download.IsDone(); });
        ASSERT_EQ(download.Status(), EOperationStatus::Failed);
        EXPECT_EQ(KindOf(download.Exception()), c.Kind);
        EXPECT_THAT(MessageOf(download.Exception()), HasSubstr(c.Message));
    }
    // 'Locale' is in neither set of faults, so this failure can come only from the general switch.
    _assets->Faults().FailDownloads = true;
    DownloadOperation any = _assets->DownloadDependenciesAsync({"Locale"});
    StepUntil([&] { return any.IsDone(); });
    EXPECT_EQ(KindOf(any.Exception()), EAssetError::DownloadFailed);
}

// Awaits a load, a download and a failing load in turn, and notes each step in the journal. Both
// parameters are references kept across suspensions, so the system and the journal must outlive
// the task.
Task<int> LoadAndDownload(AssetSystem& assets, std::vector<std::string>& journal)
{
    // Named values rather than literals: g++ 12 cannot keep a literal array alive across a suspension.
    const std::string coinAddress = "Samples/Icons/coin.png";
    const std::string nowhere = "Nowhere.png";
    const std::vector<std::string> locale{"Locale"};
    // The operation is a temporary that ends with this statement; the shared pointer keeps the
    // sprite usable until its width is read at the end.
    std::shared_ptr<const Sprite> coin = co_await assets.LoadAssetAsync<Sprite>(coinAddress);
    journal.push_back("loaded");
    co_await assets.DownloadDependenciesAsync(locale);
    journal.push_back("downloaded");
    // A failed operation throws from the co_await itself, so an ordinary try block around it
    // catches the failure.
    try
    {
        co_await assets.LoadAssetAsync<Sprite>(nowhere);
    }
    catch (const AssetException& error)
    {
        journal.push_back(error.what());
    }
    co_return static_cast<int>(coin->GetPixelSize().X);
}

TEST_F(AssetSystemTest, AwaitingAnOperationGivesItsResultOrRethrowsItsFailure)
{
    StartWithContentFolder();
    std::vector<std::string> journal;
    Task<int> task = LoadAndDownload(*_assets, journal);
    // The coroutine has stopped at its first await, so nothing is noted before a frame is stepped.
    EXPECT_TRUE(journal.empty());
    StepUntil([&] { return task.IsCompleted(); });
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), 32);
    EXPECT_THAT(journal, ElementsAre("loaded", "downloaded", "No asset at address 'Nowhere.png'"));
}

// Templates that lead back to themselves, directly or through another, must be refused, as must
// missing and unreadable dependencies. A load waiting on itself would run into the frame limit of
// StepUntil and fail the status check.
TEST_F(AssetSystemTest, BrokenDependenciesFailTheLoadInsteadOfWaitingForever)
{
    auto storage = std::make_shared<MemoryStorage>(std::map<std::string, std::string>{
        {"A.template", R"({"children": [{"template": "B.template"}]})"},
        {"B.template", R"({"children": [{"template": "A.template"}]})"},
        {"Self.template", R"({"children": [{"template": "Self.template"}]})"},
        {"Lost.template", R"({"children": [{"template": "Gone.template"}]})"},
        {"Icon.template", R"({"children": [{"template": "Broken.png"}]})"},
        {"Broken.png", "not an image"},
    });
    Start(storage);
    struct Case
    {
        const char* Address;
        const char* Message;
    };
    // A.template needs B.template, which needs A.template again; Self.template closes the loop in
    // one step. The other two messages name the broken dependency, since the asset asked for is
    // itself readable.
    const Case cases[] = {
        {"A.template", "depends on this asset in turn"},
        {"Self.template", "depends on this asset in turn"},
        {"Lost.template", "at children[0].template: no asset at address 'Gone.template'"},
        {"Icon.template", "Broken.png: The file is not a PNG image"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Address);
        AssetOperation<Content::Template> load = _assets->LoadAssetAsync<Content::Template>(c.Address);
        StepUntil([&] { return load.IsDone(); });
        ASSERT_EQ(load.Status(), EOperationStatus::Failed);
        // A dependency that does not exist counts as LoadFailed for the asset that needs it;
        // UnknownAddress is kept for an address requested directly.
        EXPECT_EQ(KindOf(load.Exception()), EAssetError::LoadFailed);
        EXPECT_THAT(MessageOf(load.Exception()), HasSubstr(c.Message));
    }
}

// The fault is set after the start, when the sprite is already known, and must hide it from both
// the lookup and the load.
TEST_F(AssetSystemTest, AMissingAddressFaultHidesAnAsset)
{
    StartWithContentFolder();
    _assets->Faults().MissingAddresses.insert("Samples/Icons/coin.png");
    EXPECT_EQ(_assets->Exists("Samples/Icons/coin.png"), 0);
    AssetOperation<Sprite> load = _assets->LoadAssetAsync<Sprite>("Samples/Icons/coin.png");
    _runtime.Step(Frame);
    EXPECT_EQ(KindOf(load.Exception()), EAssetError::UnknownAddress);
}

}  // namespace
}  // namespace Engine::Assets::Testing
