/*
 * Checks the level scope from its list of registration steps to its start and stop signals. The
 * order test compares that list with a written design, leaving out the steps named as not built.
 * The other tests put a test scope on a scene object; adding the component builds it at once under
 * a parent container that supplies the application and an event recorder. What the build does to
 * the scene and container is then checked, and the recorder shows which signals were sent by the
 * time the level was destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "engine/Runtime.h"
#include "engine/bus/MessageBroker.h"
#include "engine/core/Log.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/app-services/PauseService.h"
#include "framework/platform/PlatformInterfaces.h"
#include "game/start-up/scopes/GameplayScope.h"

namespace Quorvane::Testing
{
namespace
{

using Scopes::GameplayScope;

// Keeps the calls in order, so a test can compare the whole sequence and catch a repeated or extra
// signal. The views point at string literals, which outlive the recorder.
class RecordingPlatformEvents final : public Core::Services::Platform::IPlatformEventService
{
public:
    std::vector<std::string_view> Calls;
    void GameReady() override { Calls.push_back("GameReady"); }
    void GameplayStarted() override { Calls.push_back("GameplayStarted"); }
    void GameplayStopped() override { Calls.push_back("GameplayStopped"); }
};

// A level scope built under a parent made by the test instead of the application's root scope.
class TestLevelScope final : public GameplayScope
{
public:
    // AddComponent creates and builds the scope in one call, leaving no instance to configure in
    // between, so the parent is handed over through a static that must be set beforehand.
    static inline std::shared_ptr<Engine::DI::IObjectResolver> Parent;

protected:
    std::shared_ptr<Engine::DI::IObjectResolver> FindParent() const override { return Parent; }
};

class LevelScopeTest : public ::testing::Test
{
protected:
    LevelScopeTest()
    {
        Engine::DI::ContainerBuilder builder;
        builder.RegisterInstance(std::shared_ptr<Engine::Application>(&_app, [](Engine::Application*) {}));
        // Registered under the interface, while the fixture keeps its own pointer to read the
        // calls from.
        builder.RegisterInstance(_events).As<Core::Services::Platform::IPlatformEventService>();
        _parent = builder.Build();
        TestLevelScope::Parent = _parent;
    }
    // The static would otherwise keep the container alive past this fixture, with a pointer to an
    // application that is destroyed along with it.
    ~LevelScopeTest() override { TestLevelScope::Parent = nullptr; }

    Engine::Runtime _runtime;
    // Takes the loop from `_runtime`, which must therefore stay declared above it: members are
    // initialised in declaration order and destroyed in reverse.
    Engine::Application _app{_runtime.GetLoop()};
    std::shared_ptr<RecordingPlatformEvents> _events = std::make_shared<RecordingPlatformEvents>();
    std::shared_ptr<Engine::DI::IObjectResolver> _parent;
};

TEST(LevelScopeOrderTest, RegistersInTheDesignedOrderMissingOnlyWhatIsNotBuilt)
{
    const std::vector<std::string_view> designed{
        "MessageBus",     "StateBroadcastMessage", "GameplaySettings",        "WayPointPathSystemInstaller",
        "GameStateManager", "LevelContextService", "TimeService",             "MobileSleepHandler",
        "PauseService",   "ActionSceneScope",      "MouseInputService",       "CoreGameInputProcessor",
        "ScrollCoreGameInputController", "CoreReplayService", "ShakeService", "ObjectService",
        "WorkerService",  "ResourceService",       "AviabilityService",       "CoreGameBoosterHandlerService",
        "CoreTimeBoosterController", "LevelAdService", "GoalService",         "TaskService",
        "TutorialService", "ClaimService",         "CoreGameAudioService",    "GameplayMusicService",
        "AmbientAudioService", "FogOfWarService",  "AdditionalObjectRewardService", "CoreGameCameraService",
        "CoreGameDialogueService", "SavedLevelActionsService", "InstallUI",   "InstallAutoInjectors",
        "EditorModeOnly", "RootTransform",         "GameplayStarted"};
    // A step added to GameplayScope has to lose its name here, or the comparison fails.
    const std::set<std::string_view> notBuiltYet{
        "WayPointPathSystemInstaller", "GameStateManager", "LevelContextService", "TimeService",
        "ActionSceneScope", "MouseInputService", "CoreGameInputProcessor", "ScrollCoreGameInputController",
        "CoreReplayService", "ShakeService", "ObjectService", "WorkerService", "ResourceService",
        "AviabilityService", "CoreGameBoosterHandlerService", "CoreTimeBoosterController", "LevelAdService",
        "GoalService", "TaskService", "TutorialService", "ClaimService", "FogOfWarService",
        "AdditionalObjectRewardService", "CoreGameCameraService", "CoreGameDialogueService",
        "SavedLevelActionsService", "InstallUI"};
    std::vector<std::string_view> expected;
    for (std::string_view name : designed)
    {
        // Filtering keeps the designed order. WayPointPathSystemInstaller to TimeService drop out,
        // for example, so GameplaySettings is followed directly by MobileSleepHandler in the
        // expected list.
        if (!notBuiltYet.contains(name))
        {
            expected.push_back(name);
        }
    }
    std::vector<std::string_view> actual;
    for (const auto& step : GameplayScope::Steps())
    {
        actual.push_back(step.Name);
    }
    EXPECT_EQ(actual, expected);
}

TEST_F(LevelScopeTest, BuildsUnderItsParentWithTheSceneSwitchedToPlayAndSignalsStartAndStop)
{
    Engine::SceneObject& level = _runtime.GetSceneManager().CreateObject("Level");
    Engine::SceneObject& aid = level.CreateChild("PathGizmo");
    // Tagged before the scope is added, because the build itself switches such objects off.
    aid.SetTag("EditorModeOnly");
    Engine::SceneObject& holder = level.CreateChild("Scope");

    TestLevelScope& scope = holder.AddComponent<TestLevelScope>();
    ASSERT_TRUE(scope.IsBuilt());
    Engine::DI::IObjectResolver& resolver = *scope.Resolver();

    EXPECT_FALSE(aid.IsActiveSelf());
    // The scope sits on a child, yet the transform it registers is that of the level at the top of
    // the hierarchy.
    EXPECT_EQ(&*resolver.Resolve<Engine::Transform>(), &level.GetTransform());
    EXPECT_EQ(resolver.Resolve<GameplayScope::LevelGameplaySettings>()->ReturnResourcesMode,
              GameplayScope::LevelGameplaySettings::EReturnResourcesMode::ReturnBeforeAndAfter);
    EXPECT_NE(resolver.Resolve<Core::Services::PauseService>(), nullptr);
    // Publisher and broker must be one object, or messages would miss the broker's subscribers.
    // The cast compares them as the same base type, since a base part may have a different address
    // from the whole object.
    EXPECT_EQ(&*resolver.Resolve<Engine::IPublisher<GameplayScope::StateBroadcastMessage>>(),
              static_cast<Engine::IPublisher<GameplayScope::StateBroadcastMessage>*>(
                  &*resolver.Resolve<Engine::MessageBroker<GameplayScope::StateBroadcastMessage>>()));
    EXPECT_EQ(_events->Calls, (std::vector<std::string_view>{"GameplayStarted"}));

    // Destroying the level takes the child holding the scope with it; the signals are compared
    // after one more frame.
    Engine::Destroy(level);
    _runtime.Step(1.0f / 60.0f);
    EXPECT_FALSE(scope.IsBuilt());
    EXPECT_EQ(_events->Calls, (std::vector<std::string_view>{"GameplayStarted", "GameplayStopped"}));
}

TEST_F(LevelScopeTest, AScopeThatNeverBuiltSignalsNothing)
{
    Engine::ScopedLogCapture log;
    TestLevelScope::Parent = nullptr;  // built alone, it finds no event service: the build fails
    Engine::SceneObject& level = _runtime.GetSceneManager().CreateObject("Level");
    TestLevelScope& scope = level.AddComponent<TestLevelScope>();
    EXPECT_FALSE(scope.IsBuilt());
    Engine::Destroy(level);
    _runtime.Step(1.0f / 60.0f);
    // Covers both the failed build and the destruction: a scope that sent no start must not send a
    // stop.
    EXPECT_TRUE(_events->Calls.empty());
}

}  // namespace
}  // namespace Quorvane::Testing
