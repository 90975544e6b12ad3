/*
 * Follows scene changes from the request to the open scene, including the loader window that
 * covers them and the dialogue that answers a failure. The fixture builds a dependency container
 * over small in-memory scenes, each with one named root object, so the name of that root tells
 * which scene is open. A test starts a load, steps frames, and compares the current location, the
 * open scene, the windows and the log. Loads and windows move on only with those frames, so the
 * number and place of the steps are part of each test. Faults set on the asset system make chosen
 * scenes slow or unreadable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/assets/AssetSystem.h"
#include "engine/content/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/common/TypeModule.h"
#include "game/scenes/SceneService.h"
#include "game/scopes/GameTypes.h"
#include "game/ui/root/LoaderWindow.h"
#include "game/ui/root/RootLayout.h"
#include "game/ui/root/RootWindowManager.h"
#include "game/ui/root/SimpleDialogueWindow.h"
#include "tests/game/map/ScriptedLevelMap.h"
#include "tests/game/scenes/ResourceTestBed.h"
#include "tests/game/ui/root/WindowsTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::GameLocation;
using Services::SceneService;
using UI::LoaderWindow;
using UI::SimpleDialogueWindow;

// A scene whose one root is named `root`, so the tests can tell which scene is open.
std::string SceneWith(const std::string& root)
{
    // The name goes into the JSON unescaped, so it must not contain quotes or backslashes.
    return R"({"objects": [{"name": ")" + root + R"("}]})";
}

// The root layout of these tests: the shipped loader window and dialogue templates.
constexpr const char* LayoutAddress = "Tests/RootLayout.template";
constexpr const char* Layout = R"({
  "name": "RootLayout",
  "components": [{"$type": "UI.RootLayout", "Windows": [
    {"$asset": "UI/Windows/LoaderWindow.template"},
    {"$asset": "UI/Windows/SimpleDialogueWindow.template"}
  ]}],
  "children": [{"name": "windows"}, {"name": "effects"}]
})";

// Used both as the key of the scene's content and as the address to fail, so the fault always
// matches the file.
constexpr const char* Forest3Scene = "Assets/Game/Levels/forest/3/3.scene";

// The scripted next location is meadow and not forest, so the scene that opens tells whether a map
// was chosen by asking the level map.
std::shared_ptr<ScriptedLevelMap> MeadowNext()
{
    auto levelMap = std::make_shared<ScriptedLevelMap>();
    levelMap->NextLocation = Common::MapReference::From("meadow");
    return levelMap;
}

// A root scope with the global context, the preloads, the level map, the root windows and the
// scene service, over the shipped content and a few level scenes in memory. Frames are 0.05 s.
class SceneServiceTest : public ::testing::Test
{
protected:
    // At this length 10 steps are half a second, 12 are 0.6 s and 20 are one second. The fixed
    // waits in the tests count on windows finishing within those times.
    static constexpr float Frame = 0.05f;

    SceneServiceTest()
    {
        // The layout template names its components by type, so the types are registered before
        // anything is loaded.
        Quorvane::RegisterGameTypes(_types);
        assets = std::make_shared<Engine::Assets::AssetSystem>(
            runtime,
            std::make_shared<OverlayStorage>(std::map<std::string, std::string>{
                {LayoutAddress, Layout},
                {Forest3Scene, SceneWith("Forest3")},
                {"Assets/Game/Levels/forest/map.scene", SceneWith("ForestMap")},
                {"Assets/Game/Levels/meadow/map.scene", SceneWith("MeadowMap")},
                {"Assets/Game/MetaLevels/2/2.scene", SceneWith("Meta2")},
                {"Assets/Game/Events/Harvest.scene", SceneWith("Harvest")},
                {"Scenes/home.scene", SceneWith("Home")},
            }),
            _types);
        auto initialized = assets->Initialize();
        Step();
        initialized.GetResult();
        auto layout = assets->LoadAssetAsync<Engine::Content::Template>(LayoutAddress);
        // The container below needs the loaded layout, so its load is finished before the
        // container is built.
        Step(3);

        // The preloads are made here: only locations without goal definitions are preloaded.
        preloads = std::make_shared<Services::ScenePreloadService>(levelMap, nullptr, assets);
        Engine::DI::ContainerBuilder builder;
        Services::GlobalContextService::Install(builder);
        builder.RegisterInstance(assets);
        // Registered under the interface that the services ask for, while the fixture keeps the
        // concrete object to script its answers and count its queries.
        builder.RegisterInstance<Services::ILevelMapService>(levelMap);
        builder.RegisterInstance(preloads);
        UI::RootLayout::Install(builder, layout.Result());
        UI::RootWindowManager::Install(builder);
        SceneService::Install(builder);
        _scope = builder.Build();
        context = _scope->Resolve<Services::GlobalContextService>();
        windows = _scope->Resolve<UI::RootWindowManager>();
        scenes = _scope->Resolve<SceneService>();
        // A plain pointer to an object of the root layout; the fixture does not own it.
        container = &_scope->Resolve<UI::RootLayout>()->GetWindowsContainer();
    }
    ~SceneServiceTest() override
    {
        // The services in the scope were given the preloads, so the scope is disposed before them.
        _scope->Dispose();
        preloads->Dispose();
    }

    void Step(int frames = 1) { runtime.Step(Frame, frames); }

    // Steps until `task` completes, at most 40 frames.
    void Await(Engine::Task<void>& task)
    {
        for (int i = 0; i < 40 && !task.IsCompleted(); ++i)
        {
            Step();
        }
        // This assertion needs a void function, and when it fails it leaves only Await, not the
        // test that called it.
        ASSERT_TRUE(task.IsCompleted());
        task.GetResult();
    }

    // The first root of the active scene: which scene is open.
    std::string OpenScene()
    {
        // A scene without roots gives an empty string, so calling front on an empty list is
        // avoided.
        const auto roots = runtime.GetSceneManager().GetActiveScene().GetRootObjects();
        return roots.empty() ? "" : roots.front()->GetName();
    }

    // The windows under the root layout's container whose object is named `name`, closing ones
    // included until they are destroyed.
    int OpenWindows(const std::string& name) const
    {
        int count = 0;
        for (const Engine::SceneObject* window : container->GetChildren())
        {
            // A destroyed window may still be listed as a child, so it is skipped; one that is
            // still closing counts.
            count += !window->IsDestroyed() && window->GetName() == name ? 1 : 0;
        }
        return count;
    }

    // Takes a reference, so callers first assert that the dialogue is there.
    static void Click(const SimpleDialogueWindow& dialogue, const std::string& button)
    {
        WindowsBed::Click(WindowsBed::Part<Engine::UI::Button>(dialogue, button));
    }

    // Declared first, so it is made before the runtime and destroyed after it. The error counts in
    // the tests therefore include messages from the fixture's own setup.
    Engine::ScopedLogCapture log;
    Engine::Runtime runtime;

private:
    // The component types are built on this registry, so it has to be declared before them.
    Engine::Data::TypeRegistry _registry{Common::TypeModuleName};
    Engine::Content::ComponentTypes _types{_registry};

public:
    std::shared_ptr<Engine::Assets::AssetSystem> assets;
    std::shared_ptr<ScriptedLevelMap> levelMap = MeadowNext();
    std::shared_ptr<Services::ScenePreloadService> preloads;

private:
    // Declared after the asset system, level map and preloads, so it is destroyed before the
    // fixture lets go of them.
    Engine::DI::ObjectResolverPtr _scope;

public:
    std::shared_ptr<Services::GlobalContextService> context;
    std::shared_ptr<UI::RootWindowManager> windows;
    std::shared_ptr<SceneService> scenes;
    Engine::SceneObject* container = nullptr;
};

const GameLocation Forest3 = GameLocation::Core(Common::LevelReference::From("forest", 3, 12));
// The map of Forest3's own location, while MeadowMap is that of the scripted next location.
const GameLocation ForestMap = GameLocation::OfMap(Common::MapReference::From("forest"));
const GameLocation MeadowMap = GameLocation::OfMap(Common::MapReference::From("meadow"));

TEST_F(SceneServiceTest, TheLocationIsCurrentBeforeItsSceneExistsAndTheLoaderCoversTheWholeChange)
{
    auto load = scenes->LoadLevel(Common::LevelReference::From("forest", 3, 12));
    // No frame has passed: the location, the gameplay flag and the loader window are all set
    // within the call.
    EXPECT_EQ(context->GetCurrentLocation(), Forest3);
    EXPECT_TRUE(context->IsPlayerWasOnGameplayState());
    EXPECT_NE(OpenScene(), "Forest3");
    const Engine::Ref<LoaderWindow> loader = windows->TryGetWindow<LoaderWindow>();
    ASSERT_TRUE(loader);
    // Kept apart from the window, so progress can still be read when the window is gone.
    const auto handle = loader->Args.ProgressHandle;
    EXPECT_FALSE(handle->IsDone);

    // A service of the new scene pushes a loading task while it prepares.
    std::shared_ptr<Services::LoadingTask> preparing;
    // Stops at the first frame on which the load or its progress is done, so the task is pushed
    // while the loader window is still up.
    while (!load.IsCompleted() && !handle->IsDone)
    {
        Step();
    }
    preparing = context->CreateAndPushLoadingTask();
    Await(load);
    EXPECT_EQ(OpenScene(), "Forest3");
    EXPECT_TRUE(handle->IsDone);
    EXPECT_FLOAT_EQ(handle->Progress, 1.0f);
    // Half a second passes with the scene open, and the unfinished loading task alone keeps the
    // loader from hiding.
    Step(10);
    ASSERT_TRUE(loader);
    EXPECT_FALSE(loader->IsHiding());

    preparing->Complete();
    Step(10);
    // The reference turns false once its window is destroyed, which happens within ten frames of
    // the last task completing.
    EXPECT_FALSE(loader);
    EXPECT_EQ(OpenWindows("SimpleDialogueWindow"), 0);
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 0);
}

TEST_F(SceneServiceTest, EachKindLoadsItsOwnScene)
{
    // One reference serves both the load and the expected location, because two made from the same
    // name would count as different locations.
    const auto event = Common::EventSceneReference::From("Harvest");
    // The meta level is made from 2 and 5, but its scene is found by the 2 alone:
    // MetaLevels/2/2.scene.
    const struct
    {
        const char* Label;
        std::function<Engine::Task<void>()> Start;
        GameLocation Current;
        const char* Scene;
    } cases[] = {
        {"meta level", [&] { return scenes->LoadMetaLevel(Common::MetaLevelReference::From(2, 5)); },
         GameLocation::Meta(Common::MetaLevelReference::From(2, 5)), "Meta2"},
        {"event", [&] { return scenes->LoadEventScene(nullptr, event); }, GameLocation::Event(event, nullptr),
         "Harvest"},
        {"map", [&] { return scenes->LoadMap("meadow"); }, MeadowMap, "MeadowMap"},
        {"home", [&] { return scenes->LoadHome(); }, GameLocation::OfHome(), "Home"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Label);
        auto load = c.Start();
        // Checked before the first step, so each kind of load has to set its location within the
        // call.
        EXPECT_EQ(context->GetCurrentLocation(), c.Current);
        Await(load);
        EXPECT_EQ(OpenScene(), c.Scene);
        // Gives the loader time to close, so the next case does not start with this one's window.
        Step(12);
        EXPECT_EQ(OpenWindows("LoaderWindow"), 0);
    }
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 0);
}

TEST_F(SceneServiceTest, HomeBecomesCurrentWithoutTouchingTheWasInGameplayFlag)
{
    // The order matters: the flag starts out false, and setting a core level in the second pass
    // raises it for the rest of the test.
    for (const bool wasInGameplay : {false, true})
    {
        SCOPED_TRACE(wasInGameplay);
        if (wasInGameplay)
        {
            context->SetLocation(Forest3);
        }
        auto load = scenes->LoadHome();
        EXPECT_TRUE(context->GetCurrentLocation().Is<Services::LocationKinds::Home>());
        EXPECT_EQ(context->IsPlayerWasOnGameplayState(), wasInGameplay);
        Await(load);
        EXPECT_EQ(OpenScene(), "Home");
    }
}

TEST_F(SceneServiceTest, ALoadWaitsForARunningDownloadOfTheSameLocation)
{
    // Makes the download last longer than the two steps below, so the load is caught waiting for
    // it.
    assets->Faults().OperationFrames = 6;
    auto preload = preloads->PreloadLocation(ForestMap);
    auto load = scenes->Load(ForestMap);
    Step(2);
    EXPECT_TRUE(preloads->IsPreloading(ForestMap));
    // Home is still the current location: a waiting load changes neither the location nor the
    // windows until the download ends.
    EXPECT_TRUE(context->GetCurrentLocation().Is<Services::LocationKinds::Home>());
    EXPECT_EQ(OpenWindows("LoaderWindow"), 0);

    // The download of another location holds nothing up.
    auto other = preloads->PreloadLocation(MeadowMap);
    while (!preload.IsCompleted())
    {
        Step();
    }
    // One more frame lets the waiting load go on after the download has finished.
    Step();
    EXPECT_EQ(context->GetCurrentLocation(), ForestMap);
    EXPECT_EQ(OpenWindows("LoaderWindow"), 1);
    Await(load);
    EXPECT_EQ(OpenScene(), "ForestMap");
    // Finishes the unrelated download as well and passes on an error it may have met.
    Await(other);
}

TEST_F(SceneServiceTest, AFailedLoadIsLoggedAndAnsweredWithTheRetryDialogue)
{
    assets->Faults().FailingAddresses.insert(Forest3Scene);
    auto load = scenes->Load(Forest3);
    // The load's task ends normally although the scene could not be read; the failure goes to the
    // log and the dialogue instead of to the caller.
    Await(load);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "[SceneLoading] "));
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, Forest3Scene));
    // Long enough for the loader to close and the dialogue to open.
    Step(12);
    // The failed load's own loader window has closed; the dialogue asks.
    EXPECT_EQ(OpenWindows("LoaderWindow"), 0);
    const Engine::Ref<SimpleDialogueWindow> dialogue = windows->TryGetWindow<SimpleDialogueWindow>();
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->Args.HeaderKey, "ui.header.error");
    EXPECT_EQ(dialogue->Args.ContentKey, "ui.content.nointerneterror");
    EXPECT_EQ(dialogue->Args.OkButtonKey, "ui.button.tryagain");
    EXPECT_EQ(dialogue->Args.CancelButtonKey, "ui.button.cancel");
    EXPECT_TRUE(dialogue->Args.OkButtonVisible);
    EXPECT_TRUE(dialogue->Args.CancelButtonVisible);
}

// Ok retries the same location, as often as it keeps failing; cancel and close give up and load
// the map of the current core location.
TEST_F(SceneServiceTest, TheDialogueRetriesOrFallsBackToTheMap)
{
    // Callers assert the dialogue before clicking it: a missing one fails this test, not the
    // whole test program.
    const auto failAndAsk = [this]
    {
        // Waits for the failure and then looks for the dialogue; the reference is empty if none
        // has opened.
        Step(12);
        return windows->TryGetWindow<SimpleDialogueWindow>();
    };
    assets->Faults().FailingAddresses.insert(Forest3Scene);
    // The task is not awaited; the test follows this load through its windows and the log.
    scenes->Load(Forest3).Forget();
    const Engine::Ref<SimpleDialogueWindow> first = failAndAsk();
    ASSERT_TRUE(first);
    Click(*first, "ok-btn");
    // The retry fails again and asks again; this time the scene can be read.
    const Engine::Ref<SimpleDialogueWindow> again = failAndAsk();
    ASSERT_TRUE(again);
    // One error for the first attempt and one for the retry.
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error, "[SceneLoading]"), 2);
    // Cleared before the click, because the click starts the next attempt.
    assets->Faults().FailingAddresses.clear();
    Click(*again, "ok-btn");
    Step(20);
    EXPECT_EQ(OpenScene(), "Forest3");
    EXPECT_EQ(OpenWindows("SimpleDialogueWindow"), 0);
    EXPECT_EQ(OpenWindows("LoaderWindow"), 0);

    for (const char* button : {"cancel-btn", "close-btn"})
    {
        SCOPED_TRACE(button);
        // No scene is given for forest/9, so this load fails without a fault being set.
        const GameLocation missing = GameLocation::Core(Common::LevelReference::From("forest", 9, 20));
        scenes->Load(missing).Forget();
        const Engine::Ref<SimpleDialogueWindow> dialogue = failAndAsk();
        ASSERT_TRUE(dialogue);
        Click(*dialogue, button);
        // No step in between: the click itself makes the map current.
        EXPECT_EQ(context->GetCurrentLocation(), ForestMap);
        Step(20);
        EXPECT_EQ(OpenScene(), "ForestMap");
        EXPECT_EQ(OpenWindows("SimpleDialogueWindow"), 0);
        EXPECT_EQ(OpenWindows("LoaderWindow"), 0);
    }
    // The fallback map came from the failed level's own location, forest, so the level map was
    // never asked.
    EXPECT_EQ(levelMap->NextLocationQueries, 0);
}

TEST_F(SceneServiceTest, TheMapWithoutANameIsTheCurrentCoreLocationsOrElseTheNextLocation)
{
    // A core level and a map carry a location name, so Forest3 leads to the forest map. A meta
    // level and home carry none, so the level map is asked and meadow opens.
    const struct
    {
        const char* Label;
        GameLocation Current;
        const char* Scene;
        bool AsksLevelMap;
    } cases[] = {
        {"core level", Forest3, "ForestMap", false},
        {"map", MeadowMap, "MeadowMap", false},
        {"meta level", GameLocation::Meta(Common::MetaLevelReference::From(2, 5)), "MeadowMap", true},
        {"home", GameLocation::OfHome(), "MeadowMap", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Label);
        // The log and the query counter carry over between cases, so both are reset to judge each
        // case alone.
        log->Clear();
        levelMap->NextLocationQueries = 0;
        // Sets only the location; no scene is loaded for it, since the choice of map depends on
        // the location alone.
        context->SetLocation(c.Current);
        auto load = scenes->LoadMap();
        Await(load);
        EXPECT_EQ(OpenScene(), c.Scene);
        EXPECT_EQ(levelMap->NextLocationQueries, c.AsksLevelMap ? 1 : 0);
        // The warning must appear exactly when the current location has no core location to offer.
        EXPECT_EQ(log->Contains(Engine::ELogLevel::Warning, "GetCoreLocation not implemented"),
                  c.AsksLevelMap);
    }

    // An empty name is a name: it is used as it stands, and its map does not exist.
    context->SetLocation(Forest3);
    levelMap->NextLocationQueries = 0;
    auto empty = scenes->LoadMap("");
    EXPECT_EQ(context->GetCurrentLocation(), GameLocation::OfMap(Common::MapReference::From("")));
    Await(empty);
    // The level map is asked only when no name is given; an empty one does not bring it in.
    EXPECT_EQ(levelMap->NextLocationQueries, 0);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "[SceneLoading]"));
}

TEST_F(SceneServiceTest, ALoadReplacedByALaterOneEndsWithoutTheDialogue)
{
    // Both loads start before any frame runs, so the second replaces the first while it is still
    // under way.
    auto first = scenes->Load(Forest3);
    auto second = scenes->Load(ForestMap);
    // The replaced load still completes, and does so without an exception, so a caller waiting for
    // it is not left hanging.
    Await(first);
    Await(second);
    Step(12);
    EXPECT_EQ(OpenScene(), "ForestMap");
    EXPECT_EQ(context->GetCurrentLocation(), ForestMap);
    EXPECT_EQ(OpenWindows("SimpleDialogueWindow"), 0);
    EXPECT_EQ(OpenWindows("LoaderWindow"), 0);
    // Being replaced is logged as information and not as an error, which is also why no dialogue
    // opens.
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 0);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Info, "[SceneLoading] The load of CoreLevel was cancelled"));
}

}  // namespace
}  // namespace Quorvane::Testing
