/*
 * Checks that the level scope registers its services in the designed order, then builds it in
 * small hand-made levels and examines what it resolves, signals and restores. The fixture builds
 * the application's root scope, puts a child scope with a recording event service under it and
 * hands that to TestLevelScope through a static field. A test first creates the level's objects
 * and then calls AddScope, which adds the remaining scene parts and wakes the scope, so the build
 * finds them in place. The checks then go through the scope's resolver and the recorded calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bus/MessageBroker.h"
#include "engine/core/Log.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/input/PointerDevice.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/app-services/PauseService.h"
#include "framework/app-services/RaycastService.h"
#include "framework/core/IAutoInject.h"
#include "framework/platform/PlatformInterfaces.h"
#include "game/common/GlobalContextService.h"
#include "game/economy/ICoreGameBoosterHandlerService.h"
#include "game/economy/ICoreTimeBoosterController.h"
#include "game/entities/ClaimService.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/IStateController.h"
#include "game/entities/LevelContextService.h"
#include "game/entities/ObjectService.h"
#include "game/entities/State.h"
#include "game/level/AdditionalObjectRewardService.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/CoreGameInputProcessor.h"
#include "game/level/FogOfWarService.h"
#include "game/level/GameStateManager.h"
#include "game/level/GoalService.h"
#include "game/level/MouseInputService.h"
#include "game/level/PathDebug.h"
#include "game/level/ResourceService.h"
#include "game/level/ScrollCoreGameInputController.h"
#include "game/level/ShakeService.h"
#include "game/level/TaskService.h"
#include "game/level/TimeService.h"
#include "game/level/WayPointPathGraph.h"
#include "game/level/WorkerSpeedMultiplier.h"
#include "game/scopes/GameplayScope.h"
#include "game/ui/level/CoreGameWindowManager.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/UIGoalPanel.h"
#include "game/ui/level/UIOutlineService.h"
#include "game/ui/level/UIResourcePanel.h"
#include "game/ui/level/UITapObjectService.h"
#include "game/ui/level/UITimeBoosterPanel.h"
#include "game/ui/level/UITimebar.h"
#include "tests/game/entities/KeyedController.h"
#include "tests/game/level/InputJournal.h"
#include "tests/game/level/LevelCameras.h"
#include "tests/game/level/TriggerOverCrate.h"
#include "tests/game/scopes/GameBed.h"
#include "tests/game/scopes/RecordingPlatformEvents.h"
#include "tests/game/scopes/ScopeOrder.h"
#include "tests/game/ui/level/LevelInterfaceBed.h"

namespace Quorvane::Testing
{
namespace
{

using Scopes::GameplayScope;

// A level scope built under a parent chosen by the test, with the shipped level sounds.
class TestLevelScope final : public GameplayScope
{
public:
    // Static because AddComponent creates the scope without arguments, which leaves no way to pass
    // a parent in. It must be set before the scope wakes, and it is shared by all scopes of this
    // class.
    static inline std::shared_ptr<Engine::DI::IObjectResolver> Parent;

    // Filling the reference in the constructor puts the audio settings in place before the scope
    // can wake, so AddScope need not set them.
    TestLevelScope()
    {
        AudioSettingsAsset = Engine::Content::AssetRef<Core::DataAssets::CoreGameAudioSettingsAsset>(
            "sounds", std::make_shared<Core::DataAssets::CoreGameAudioSettingsAsset>());
    }

protected:
    // Replaces the search for a parent with the test's choice. Null means the scope is built
    // alone, which the last test uses to make the build fail.
    std::shared_ptr<Engine::DI::IObjectResolver> FindParent() const override { return Parent; }
};

// The level scope under the application's root scope, with the platform's event service replaced
// by a recording one in a scope between the two.
class LevelScopeTest : public ::testing::Test
{
protected:
    LevelScopeTest()
    {
        // The recorder is registered under the event service's interface in a child of the root
        // scope. A level below it therefore gets the recorder in place of the platform's own
        // service, while other requests still reach the root.
        _parent = _bed.BuildRoot().Resolver()->CreateChild(
            [this](Engine::DI::ContainerBuilder& builder)
            { builder.RegisterInstance(_events).As<Core::Services::Platform::IPlatformEventService>(); });
        TestLevelScope::Parent = _parent;
        // The level's music and ambience start from the current level, as after a scene load.
        _parent->Resolve<Services::GlobalContextService>()->SetLocation(
            Services::GameLocation::Core(Common::LevelReference::From("forest", 1, 0)));
    }
    // The static would otherwise keep the parent resolver alive after the fixture's bed is gone,
    // and a later test could build under it. This body runs before the members are destroyed.
    ~LevelScopeTest() override { TestLevelScope::Parent = nullptr; }

    // The scope on `object`, in a level whose root also carries the level's way-point graph and its
    // cameras, and in a scene that holds a bare level layout.
    TestLevelScope& AddScope(Engine::SceneObject& object)
    {
        // Climbs to the topmost ancestor, since the graph and cameras belong on the level's root.
        // For a scope on "Level/Scope" this is "Level"; for a scope placed on the root itself the
        // loop does not run.
        Engine::SceneObject* root = &object;
        while (root->GetParent() != nullptr)
        {
            root = root->GetParent();
        }
        // The graph, cameras and layout are added before the scope because its build looks for
        // them. Added later, they would be missing when the services are made.
        root->CreateChild("WayPoints").AddComponent<Services::WayPointPathGraph>();
        _cameras = AddLevelCameras(*root);
        AddBareLevelLayout(_bed.Runtime.GetSceneManager());
        // Authored before the scope wakes, as a scene's fields are.
        const bool active = object.IsActiveSelf();
        // A component added to an active object wakes at once, before its settings could be filled
        // in. Switching the object off holds the scope back until the fields below are set.
        object.SetActive(false);
        TestLevelScope& scope = object.AddComponent<TestLevelScope>();
        scope.CoreGameCameraServiceSettings = _cameras.Settings;
        scope.CoreGameInputProcessorSettings.EmptyClickVFX = _bed.LoadTemplate(EmptyClickEffect);
        // Puts back the state the object had. For an active object this wakes and builds the
        // scope, so callers can check IsBuilt straight after AddScope without stepping a frame.
        object.SetActive(active);
        return scope;
    }

    // The shipped effect of a tap on free ground.
    static constexpr const char* EmptyClickEffect = "Assets/Game/Effects/EmptyClick.template";

    // Declared first, so the game exists before the parent scope is made from its root and is
    // destroyed after this fixture's hold on that scope is released.
    GameBed _bed;
    // Shared with the parent scope's container, so the recorded calls can still be read after the
    // level is destroyed. It is initialised before the constructor body registers it.
    std::shared_ptr<RecordingPlatformEvents> _events = std::make_shared<RecordingPlatformEvents>();
    std::shared_ptr<Engine::DI::IObjectResolver> _parent;
    // Kept from AddScope so a test can compare the camera service with the very cameras and
    // settings the level was given.
    LevelCameras _cameras;
};

// The level scope's registration order as the game is designed.
const DesignedStep DesignedLevelOrder[]{
    {"MessageBus"},
    {"StateBroadcastMessage"},
    {"GameplaySettings"},
    {"WayPointPathSystemInstaller"},
    {"GameStateManager"},
    {"LevelContextService"},
    {"TimeService"},
    {"MobileSleepHandler"},
    {"PauseService"},
    {"ActionSceneScope"},
    {"MouseInputService"},
    {"CoreGameInputProcessor"},
    {"ScrollCoreGameInputController"},
    {"CoreReplayService", NotBuiltYet},
    {"ShakeService"},
    {"ObjectService"},
    // The walkers' movers share one reader of the remote speed factor, which warns once a level.
    {"WorkerSpeedMultiplier"},
    {"WorkerService"},
    {"ResourceService"},
    {"AviabilityService"},
    StandInRow("CoreGameBoosterHandlerService"),
    StandInRow("CoreTimeBoosterController"),
    {"LevelAdService", NotBuiltYet},
    {"GoalService"},
    {"TaskService"},
    {"TutorialService", NotBuiltYet},
    {"ClaimService"},
    {"CoreGameAudioService"},
    {"GameplayMusicService"},
    {"AmbientAudioService"},
    // Only in levels with fog.
    {"FogOfWarService"},
    {"AdditionalObjectRewardService"},
    {"CoreGameCameraService"},
    {"CoreGameDialogueService", NotBuiltYet},
    {"SavedLevelActionsService"},
    {"InstallUI"},
    {"InstallAutoInjectors"},
    {"EditorModeOnly"},
    {"RootTransform"},
    {"GameplayStarted"},
};

// The level's interface as the game is designed: the layout first, the window manager last.
const DesignedStep DesignedLevelUIOrder[]{
    {"GameLayout"},
    {"UIResourcePanel"},
    {"UIGoalPanel"},
    {"UITaskMarkerService", NotBuiltYet},
    StandInRow("UIProgressBarService"),
    StandInRow("UIOutlineService"),
    StandInRow("UIBlockedPathDrawer"),
    StandInRow("UIErrorTaskDrawer"),
    StandInRow("UIHintService"),
    StandInRow("UIArrowService"),
    StandInRow("UIFloatingResourceService"),
    StandInRow("UIIconOverObjectService"),
    StandInRow("UITapObjectService"),
    {"UIDroppedResourceService", NotBuiltYet},
    {"UIOffscreenIconService", NotBuiltYet},
    {"UITimeBoosterPanel"},
    {"UILevelDisplay", NotBuiltYet},
    {"UITimebar"},
    {"UIPauseButton", NotBuiltYet},
    {"CoreGameWindowManager"},
};

TEST(LevelScopeOrderTest, RegistersInTheDesignedOrderMissingOnlyWhatIsNotBuilt)
{
    EXPECT_EQ(StepNames(GameplayScope::Steps()), BuiltRows(DesignedLevelOrder));
    EXPECT_EQ(StepNames(GameplayScope::Steps(), StandInsOnly), BuiltRows(DesignedLevelOrder, StandInsOnly));
    EXPECT_EQ(StepNames(GameplayScope::UISteps()), BuiltRows(DesignedLevelUIOrder));
    EXPECT_EQ(StepNames(GameplayScope::UISteps(), StandInsOnly),
              BuiltRows(DesignedLevelUIOrder, StandInsOnly));
}

TEST_F(LevelScopeTest, BuildsUnderItsParentWithTheSceneSwitchedToPlayAndSignalsStartAndStop)
{
    Engine::SceneObject& level = _bed.Runtime.GetSceneManager().CreateObject("Level");
    // Tagged as an editor aid and active at first, so finding it inactive later shows that the
    // build switched it off.
    Engine::SceneObject& aid = level.CreateChild("PathGizmo");
    aid.SetTag("EditorModeOnly");
    // The scope sits on a child and not on the root, so that the transform it registers can be
    // told apart from its own.
    Engine::SceneObject& holder = level.CreateChild("Scope");

    TestLevelScope& scope = AddScope(holder);
    ASSERT_TRUE(scope.IsBuilt());
    Engine::DI::IObjectResolver& resolver = *scope.Resolver();

    EXPECT_FALSE(aid.IsActiveSelf());
    // The resolved transform is the level root's, one step above the scope's object.
    EXPECT_EQ(&*resolver.Resolve<Engine::Transform>(), &level.GetTransform());
    // AddScope does not touch this setting, so the value checked is the scope's default.
    EXPECT_EQ(resolver.Resolve<GameplayScope::LevelGameplaySettings>()->ReturnResourcesMode,
              GameplayScope::LevelGameplaySettings::EReturnResourcesMode::ReturnBeforeAndAfter);
    EXPECT_NE(resolver.Resolve<Core::Services::PauseService>(), nullptr);
    // A level without fog has no fog service.
    EXPECT_EQ(resolver.TryResolve<Services::FogOfWarService>(), nullptr);
    // Compares addresses: the service must be the component AddScope put on the root, not another
    // graph made by the container.
    EXPECT_EQ(&*resolver.Resolve<Services::WayPointPathGraph>(),
              level.FindChild("WayPoints")->GetComponent<Services::WayPointPathGraph>());
    EXPECT_NE(resolver.Resolve<Services::PathDebug>(), nullptr);
    // The shipped remote data walks at the walkers' own speed.
    EXPECT_EQ(resolver.Resolve<Services::WorkerSpeedMultiplier>()->GetValue(), 1.0f);
    const auto stock = resolver.Resolve<Services::ResourceService>();
    EXPECT_EQ(stock->GetUsedTypes(), (std::vector<Services::EResourceType>{
                                         Services::EResourceType::Food, Services::EResourceType::Materials}));
    const auto goals = resolver.Resolve<Services::GoalService>();
    // The stock, goals and tasks are kept to be looked for among the serializable services further
    // down.
    const auto tasks = resolver.Resolve<Services::TaskService>();
    // The camera's drag seam and the taps' processor are the level's own controller and processor.
    EXPECT_EQ(resolver.Resolve<Services::ICameraDragController>(),
              std::static_pointer_cast<Services::ICameraDragController>(
                  resolver.Resolve<Services::ScrollCoreGameInputController>()));
    // The cast makes both sides the same interface type, so the comparison asks whether they are
    // one object. Registering the interface separately would create a second processor and fail
    // here.
    EXPECT_EQ(resolver.Resolve<Services::IInputProcessor>(),
              std::static_pointer_cast<Services::IInputProcessor>(
                  resolver.Resolve<Services::CoreGameInputProcessor>()));
    // These three services must be listed for saving as the same instances that are resolved
    // directly. A second instance in the list would save state the level does not use.
    const auto saved = resolver.ResolveAll<Services::ISceneSerializable>();
    EXPECT_NE(std::find(saved.begin(), saved.end(), stock), saved.end());
    EXPECT_NE(std::find(saved.begin(), saved.end(), goals), saved.end());
    EXPECT_NE(std::find(saved.begin(), saved.end(), tasks), saved.end());
    // For the task messages it is enough that both ends of the bus resolve; the broadcast message
    // below is also sent and received.
    EXPECT_NE(resolver.Resolve<Engine::ISubscriber<Services::EventTaskAdded>>(), nullptr);
    EXPECT_NE(resolver.Resolve<Engine::IPublisher<Services::EventTaskRemoved>>(), nullptr);
    std::vector<std::string> heard;
    auto listening = resolver.Resolve<Engine::ISubscriber<GameplayScope::StateBroadcastMessage>>()->Subscribe(
        [&](const GameplayScope::StateBroadcastMessage& message) { heard.push_back(message.Message); });
    // The message is expected right after Publish with no frame stepped, so delivery has to happen
    // within the call.
    resolver.Resolve<Engine::IPublisher<GameplayScope::StateBroadcastMessage>>()->Publish({"open"});
    EXPECT_EQ(heard, (std::vector<std::string>{"open"}));
    // The start signal must have come from the build itself, exactly once, since no frame has been
    // stepped yet.
    EXPECT_EQ(_events->Calls, (std::vector<std::string_view>{"GameplayStarted"}));
    // The level starts loading with its seven states; its clock and bonus time are there.
    EXPECT_EQ(resolver.Resolve<Services::GameStateManager>()->GetState(),
              Services::GameStateManager::EGameState::Loading);
    EXPECT_EQ(resolver.ResolveAll<Services::GameStateManager::IGameState>().size(), 7u);
    EXPECT_NE(resolver.Resolve<Services::TimeService>(), nullptr);
    EXPECT_NE(resolver.Resolve<Services::AdditionalObjectRewardService>(), nullptr);
    // The level camera starts in its default mode, on the single-screen camera; the shake waits.
    const auto camera = resolver.Resolve<Services::CoreGameCameraService>();
    // The mode is compared with the settings given to the scope, and the two camera checks show
    // that the mode was applied and not just stored.
    EXPECT_EQ(camera->GetCurrentMode(), _cameras.Settings.DefaultMode);
    EXPECT_TRUE(_cameras.SingleScreen->IsEnabled());
    EXPECT_FALSE(_cameras.Follow->IsEnabled());
    EXPECT_EQ(resolver.Resolve<Services::ShakeService>()->GetState(),
              Services::ShakeService::EState::Waiting);

    // The scope's component is gone with its object: only the signals tell.
    Engine::Destroy(level);
    // Destroying the level is followed by a frame so that the removal has been carried out before
    // the signals are read.
    _bed.Step();
    // Comparing the full list also catches a second start or a stop sent twice.
    EXPECT_EQ(_events->Calls, (std::vector<std::string_view>{"GameplayStarted", "GameplayStopped"}));
}

// A level object's controller as the level scene carries it.
class SceneController final : public Testing::KeyedController
{
};

TEST_F(LevelScopeTest, ServesTheLevelsObjectsFromWhatItsInjectorInjected)
{
    Engine::SceneObject& level = _bed.Runtime.GetSceneManager().CreateObject("Level");
    Engine::SceneObject& home = level.CreateChild("home");
    // This tag is what marks the start object; the assertion on GetStartObject below expects the
    // object that carries it.
    home.SetTag("Respawn");
    Engine::SceneObject& shed = level.CreateChild("shed");
    shed.AddComponent<SceneController>().Guid = "shed-key";
    // The shed is inactive before the scope is built, so finding it by its key shows that objects
    // switched off in the scene are served too.
    shed.SetActive(false);

    TestLevelScope& scope = AddScope(level.CreateChild("Scope"));
    ASSERT_TRUE(scope.IsBuilt());
    Engine::DI::IObjectResolver& resolver = *scope.Resolver();

    EXPECT_EQ(resolver.Resolve<Entities::LevelContextService>()->GetStartObject(), &home);
    // The key leads back to the controller on the shed itself, compared by address.
    EXPECT_EQ(resolver.Resolve<Entities::ObjectService>()->FindByGuid("shed-key"),
              shed.GetComponent<SceneController>());
    EXPECT_NE(resolver.Resolve<Entities::ClaimService>(), nullptr);
}

TEST_F(LevelScopeTest, ItsPointerSkipsTriggerCollidersAndSpeaksOnTheLevelsBus)
{
    Engine::SceneObject& level = _bed.Runtime.GetSceneManager().CreateObject("Level");
    // The trigger lies over the crate, so a ray that stopped at triggers would not report the
    // crate.
    AddTriggerOverCrate(level);

    TestLevelScope& scope = AddScope(level.CreateChild("Scope"));
    ASSERT_TRUE(scope.IsBuilt());
    Engine::DI::IObjectResolver& resolver = *scope.Resolver();
    // Asking by interface or by class must give one service, or the pointer and other users could
    // work with different ray casters.
    EXPECT_EQ(resolver.Resolve<Core::Services::IRaycastService>(),
              resolver.Resolve<Core::Services::RaycastService>());
    // The journal is created before the first press, as it has to be listening on the level's bus
    // when the pointer events are sent.
    InputJournal journal(resolver);

    const auto application = resolver.Resolve<Engine::Application>();
    // The sizes are cast before dividing so that an odd size keeps its half: a width of 1281 gives
    // 640.5, not 640.
    const Engine::Vector2 centre{static_cast<float>(application->GetScreenWidth()) / 2.0f,
                                 static_cast<float>(application->GetScreenHeight()) / 2.0f};
    Engine::PointerDevice& pointer = _bed.Runtime.GetPointer();
    pointer.Press(centre);
    // Press and release both fall before the next frame, so this also checks that a tap shorter
    // than a frame still gives both Down and Up.
    pointer.Release();
    _bed.Step();
    // Moving to the corner takes the pointer off the crate, which brings the "Out crate" entry.
    pointer.MoveTo({0.0f, 0.0f});
    _bed.Step();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"Over crate", "Down crate", "Up", "Out crate"}));
}

TEST_F(LevelScopeTest, ItsInterfaceIsTheScenesLayoutWithTheServicesThatFindTheirViewsInIt)
{
    Engine::SceneObject& level = _bed.Runtime.GetSceneManager().CreateObject("Level");
    TestLevelScope& scope = AddScope(level.CreateChild("Scope"));
    ASSERT_TRUE(scope.IsBuilt());
    Engine::DI::IObjectResolver& resolver = *scope.Resolver();

    const auto layout = resolver.Resolve<UI::CoreGame::GameLayout>();
    // The layout must be the one already in the scene, compared by address, and not a new one made
    // by the container.
    EXPECT_EQ(layout.get(), _bed.Runtime.GetSceneManager().FindObjectOfType<UI::CoreGame::GameLayout>(true));
    // The time bar's view has to hang under the container of that name in this layout, which shows
    // that the service works in the scene's own interface.
    EXPECT_EQ(resolver.Resolve<UI::CoreGame::UITimebar>()->GetView()->GetParent(),
              layout->FindDescendant(UI::CoreGame::UITimebar::ContainerName));
    EXPECT_NE(resolver.Resolve<UI::CoreGame::UITimeBoosterPanel>(), nullptr);
    EXPECT_NE(resolver.Resolve<UI::CoreGame::UITapObjectService>(), nullptr);
    EXPECT_NE(resolver.Resolve<UI::CoreGame::UIResourcePanel>(), nullptr);
    EXPECT_NE(resolver.Resolve<UI::CoreGame::UIGoalPanel>(), nullptr);
    EXPECT_NE(resolver.Resolve<UI::CoreGame::UIOutlineService>(), nullptr);
    // The window manager is there from the start, but a newly built level has no window open.
    EXPECT_FALSE(resolver.Resolve<UI::CoreGame::CoreGameWindowManager>()->IsShowAnything());
    EXPECT_NE(resolver.Resolve<Services::ICoreGameBoosterHandlerService>(), nullptr);
    EXPECT_NE(resolver.Resolve<Services::ICoreTimeBoosterController>(), nullptr);
}

// A building site takes from the stock as a resume enters it again and gives that back when it
// reads its own text: both count on the stock's text coming first.
TEST_F(LevelScopeTest, AResumeHandsTheStockItsTextBeforeTheLevelsObjects)
{
    using Entities::StateController::ForwardStateController;
    using Entities::StateController::States::State;
    Engine::SceneObject& level = _bed.Runtime.GetSceneManager().CreateObject("Level");
    Engine::SceneObject& well = level.CreateChild("well");
    auto& controller = well.AddComponent<ForwardStateController>();
    // Two child states match the two entries of StatesData in the saved text below and make index
    // 1 a valid current state.
    for (const char* name : {"s0", "s1"})
    {
        well.CreateChild(name).AddComponent<State>().PathState =
            Entities::StateController::States::EStatePathStatus::Free;
    }
    TestLevelScope& scope = AddScope(level.CreateChild("Scope"));
    ASSERT_TRUE(scope.IsBuilt());
    std::vector<std::string> restored;
    // Both subscriptions are made after the scope is built, so changes during the build are not
    // recorded and the list holds what the resume causes. They write to `restored`, which is
    // declared first and outlives them.
    const auto stock = scope.Resolver()->Resolve<Services::ResourceService>()->OnChanged().Subscribe(
        [&](const Engine::Unit&) { restored.push_back("stock"); });
    const auto object =
        controller.StateChanged().Subscribe([&](const Engine::Unit&) { restored.push_back("well"); });

    // The well's text is listed before the stock's, the reverse of the order expected below. Index
    // 1 selects "s1", and the stock's text gives it 5 Materials.
    _bed.Resume({{controller.Key(), R"({"IsCompleted":false,"CurrentStateIndex":1,"StatesData":["",""]})"},
                 {"resource-service", R"({"_resources":{"Materials":5}})"}});
    // One entry for each is expected, so a second change of either during the resume would fail as
    // well.
    EXPECT_EQ(restored, (std::vector<std::string>{"stock", "well"}));
}

TEST_F(LevelScopeTest, AScopeThatNeverBuiltSignalsNothing)
{
    Engine::ScopedLogCapture log;
    // Built alone, it finds none of the services it needs: the build fails.
    TestLevelScope::Parent = nullptr;
    Engine::SceneObject& level = _bed.Runtime.GetSceneManager().CreateObject("Level");
    // The scope goes on the root object itself here, so the graph and cameras become children of
    // the scope's own object.
    TestLevelScope& scope = AddScope(level);
    // A failed build does not throw out of AddScope; it shows in IsBuilt, which is why the test
    // can go on to destroy the level.
    EXPECT_FALSE(scope.IsBuilt());
    Engine::Destroy(level);
    _bed.Step();
    // Destroying a scope that did not build must not send a stop for a start that did not happen.
    EXPECT_TRUE(_events->Calls.empty());
}

}  // namespace
}  // namespace Quorvane::Testing
