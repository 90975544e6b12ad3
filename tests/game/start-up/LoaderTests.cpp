#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetSystem.h"
#include "engine/content/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/localization/ContentStringTableLoader.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TextLabel.h"
#include "game/start-up/GameLoader.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/game/GameTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::GameLoader;
using Services::GameLoaderScreen;
using Services::RemoteSettings::RemoteSettingsService;

// The shipped loader scene beside a tiny home scene and the two labels start-up downloads.
std::map<std::string, std::string> LoaderContent()
{
    Engine::Assets::ContentFolder shipped(ContentFolderPath());
    shipped.ListFiles();
    return {
        {"Scenes/Loader.scene", shipped.ReadFile("Scenes/Loader.scene").value()},
        {"Scenes/home.scene", R"({"objects": [{"name": "Home Root"}]})"},
        {"Data/Boot.json", R"({"first": true})"},
        {"Locale/en.strings", R"({"code": "en", "name": "English", "tables": {"Strings": {"ok": "OK"}}})"},
        {"catalogue.json", R"({"labels": {"Preload": ["Data/"], "Locale": ["Locale/"]}})"},
    };
}

// The application's side of start-up: an asset system and a localisation system set on the
// runtime, and a remote-data service the test makes ready when it wants.
class LoaderTest : public ::testing::Test
{
protected:
    LoaderTest()
    {
        RemoteSettingsService::ResetForTests();
        Engine::RegisterEngineTypes(_types);
        Services::RegisterLoaderTypes(_types);
        _assets = std::make_shared<Engine::Assets::AssetSystem>(
            _bed.Runtime, std::make_shared<Engine::Assets::Testing::MemoryStorage>(LoaderContent()), _types);
        _localization = std::make_shared<Engine::Localization::LocalizationSystem>(
            std::make_shared<Engine::Localization::ContentStringTableLoader>(*_assets));
        Engine::EngineServices& services = _bed.Runtime.GetServices();
        services.Set(_assets.get());
        services.Set(_localization.get());
        _remoteFiles.Files["RemoteSettings/Production/DataVersion"] =
            R"({"Version": 1, "MinVersion": "0.0.1"})";
        _remote = _bed.MakeService(_remoteFiles, std::make_shared<Services::GlobalContextService>());
    }
    ~LoaderTest() override
    {
        Engine::EngineServices& services = _bed.Runtime.GetServices();
        services.Set<Engine::Localization::LocalizationSystem>(nullptr);
        services.Set<Engine::Assets::AssetSystem>(nullptr);
        RemoteSettingsService::ResetForTests();
    }

    // As the application does: the asset system first, then the loader scene by name. Returns
    // once the screen is in place (its first refresh comes with the next frame).
    void OpenLoaderScene(float dt)
    {
        auto initialized = _assets->Initialize();
        Step(dt);
        initialized.GetResult();
        const Engine::Assets::SceneLoadOperation load = _assets->LoadSceneByNameAsync("Loader");
        // Built inactive first; the screen takes its label when the scene activates.
        const auto awake = [this] { return Screen() != nullptr && Screen()->GetProgressLabel() != nullptr; };
        for (int i = 0; i < 10 && !awake(); ++i)
        {
            Step(dt);
        }
        ASSERT_TRUE(awake());
        // Held strongly, so that its last text stays readable once the screen is gone.
        _label = Screen()->GetProgressLabel()->shared_from_this();
    }

    GameLoaderScreen* Screen()
    {
        return _bed.Runtime.GetSceneManager().FindObjectOfType<GameLoaderScreen>(true);
    }
    std::string Label() const { return static_cast<const Engine::UI::TextLabel&>(*_label).GetText(); }
    int Percent() const { return std::stoi(Label()); }
    void Step(float dt) { _bed.Runtime.Step(dt); }

    // Steps until the screen is gone (at most `limit` frames), recording the label after each frame.
    std::vector<int> RunToTheEnd(float dt, int limit = 400)
    {
        std::vector<int> seen;
        for (int i = 0; i < limit && Screen() != nullptr; ++i)
        {
            Step(dt);
            seen.push_back(Percent());
        }
        return seen;
    }

    ServiceBed _bed;
    Engine::Content::ComponentTypes _types{_bed.Registry};
    MemoryTextResources _remoteFiles;
    std::shared_ptr<Engine::Assets::AssetSystem> _assets;
    std::shared_ptr<Engine::Localization::LocalizationSystem> _localization;
    std::shared_ptr<RemoteSettingsService> _remote;
    std::shared_ptr<const Engine::Component> _label;
};

TEST_F(LoaderTest, TheRealPartRunsThroughEachStepsRangeAndTheScreenGoesOnceHomeIsIn)
{
    // A hundredth of a second a frame: the fake part stays below one point throughout.
    constexpr float dt = 0.01f;
    OpenLoaderScene(dt);
    _assets->Faults().OperationFrames = 8;
    EXPECT_TRUE(Screen()->GetSceneObject().IsKeptAcrossSceneLoads());
    for (int i = 0; i < 5; ++i)
    {
        Step(dt);
        EXPECT_EQ(Label(), "0%") << "the remote data is not ready yet";
    }

    _remote->Initialize();
    const std::vector<int> seen = RunToTheEnd(dt);
    ASSERT_EQ(Screen(), nullptr);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    for (const int percent : seen)
    {
        // Step 1 shows 0, step 2 its lower end, the download 20 to 50, the home load 60 to 70.
        // With the localisation ready after the download, no frame shows step 4's range.
        EXPECT_TRUE(percent == 0 || percent == 10 || (percent >= 20 && percent <= 50) ||
                    (percent >= 60 && percent <= 70))
            << percent;
    }
    const auto within = [&](int low, int high)
    { return std::any_of(seen.begin(), seen.end(), [&](int p) { return p > low && p < high; }); };
    EXPECT_TRUE(within(20, 50)) << "the download's progress shows";
    EXPECT_TRUE(within(60, 70)) << "the scene load's progress shows";
    EXPECT_EQ(Label(), "70%");

    EXPECT_TRUE(_localization->IsInitialized());
    Engine::SceneManager& scenes = _bed.Runtime.GetSceneManager();
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "home");
    EXPECT_EQ(scenes.GetLoadedSceneCount(), 1);
    EXPECT_EQ(scenes.FindObjectOfType<GameLoader>(true), nullptr);
}

TEST_F(LoaderTest, TheFakePartFillsThirtyPointsInThirtySecondsAndTheTextStopsAtAHundred)
{
    // Without the remote data the first step never ends; only the fake part moves.
    OpenLoaderScene(0.5f);
    struct Checkpoint
    {
        int Seconds;
        const char* Text;
    };
    const Checkpoint checkpoints[] = {{1, "1%"}, {15, "15%"}, {29, "29%"}, {30, "30%"}, {45, "30%"}};
    int halfSeconds = 0;
    for (const Checkpoint& checkpoint : checkpoints)
    {
        while (halfSeconds < checkpoint.Seconds * 2)
        {
            Step(0.5f);
            ++halfSeconds;
        }
        EXPECT_EQ(Label(), checkpoint.Text) << checkpoint.Seconds << " s";
    }

    _remote->Initialize();
    const std::vector<int> seen = RunToTheEnd(0.5f);
    ASSERT_EQ(Screen(), nullptr);
    EXPECT_LE(*std::max_element(seen.begin(), seen.end()), 100);
    EXPECT_EQ(Label(), "100%");
}

TEST_F(LoaderTest, AFailedLabelDownloadStopsStartUpWithTheScreenUp)
{
    Engine::ScopedLogCapture log;
    OpenLoaderScene(0.5f);
    _assets->Faults().FailingLabels.insert("Preload");
    _remote->Initialize();
    for (int i = 0; i < 100; ++i)
    {
        Step(0.5f);
        EXPECT_GE(Percent(), 0);
        EXPECT_LE(Percent(), 80);
    }
    ASSERT_NE(Screen(), nullptr);
    EXPECT_GE(Percent(), 20);
    EXPECT_EQ(Label(), "50%") << "the download's lower end and the whole fake part";
    EXPECT_EQ(_bed.Runtime.GetSceneManager().GetActiveScene().GetName(), "Loader");
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "Preload"));
}

TEST_F(LoaderTest, TheScreenBecomesAKeptRootAndWritesToItsFirstLabel)
{
    Engine::SceneManager& scenes = _bed.Runtime.GetSceneManager();
    Engine::SceneObject& canvas = scenes.CreateObject("Canvas");
    Engine::SceneObject& view = canvas.CreateChild("View");
    Engine::SceneObject& first = view.CreateChild("First");
    first.SetActive(false);
    first.CreateChild("Deeper").AddComponent<Engine::UI::TextLabel>();
    auto& label = first.AddComponent<Engine::UI::TextLabel>();
    view.CreateChild("Second").AddComponent<Engine::UI::TextLabel>();

    auto& screen = view.AddComponent<GameLoaderScreen>();
    EXPECT_EQ(view.GetParent(), nullptr);
    EXPECT_TRUE(view.IsKeptAcrossSceneLoads());
    EXPECT_EQ(screen.GetProgressLabel(), &label);

    // A range shows at the next refresh; progress shows at once.
    screen.SetRange(0.2f, 0.5f);
    EXPECT_EQ(label.GetText(), "");
    screen.SetProgress(0.5f);
    EXPECT_EQ(label.GetText(), "35%");
    screen.SetRange(0.6f, 0.7f);
    EXPECT_EQ(label.GetText(), "35%");
    screen.OnProgressUpdated();
    EXPECT_EQ(label.GetText(), "60%");
}

}  // namespace
}  // namespace Quorvane::Testing
