/*
 * Covers small services that follow the state of the application: focus, pause, screen sleep,
 * network, screen size, and what lies under a screen point. Most tests change the state through
 * the scene manager, a fake source or the application object, then compare a service's current
 * value with the list of values a subscriber has seen. A subscription delivers the current value
 * of a property at once, so those lists start with it. Services that look at the state over time
 * need the runtime stepped, or Tick called, before they notice a change. The pointer tests share a
 * scene with one interface button and one trigger zone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/physics/Colliders2D.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/app-services/ApplicationFocusHandler.h"
#include "framework/app-services/ComponentFocusStateProvider.h"
#include "framework/app-services/MobileSleepHandler.h"
#include "framework/app-services/NetworkReachabilityService.h"
#include "framework/app-services/PauseService.h"
#include "framework/app-services/RaycastService.h"
#include "framework/app-services/ScreenService.h"

namespace Quorvane::Core::Services::Testing
{
namespace
{

// Ten steps of this length make one second, which the network test counts on.
constexpr float Frame = 0.1f;

TEST(ApplicationFocusHandlerTest, IsFocusedOnlyWhileFocusedAndNotPaused)
{
    Engine::Runtime runtime;
    Engine::DI::ContainerBuilder builder;
    FocusHandler::ApplicationFocusHandler::Install(builder);
    const auto scope = builder.Build();
    const auto handler = scope->Resolve<FocusHandler::ApplicationFocusHandler>();
    std::vector<bool> seen;
    const auto subscription = handler->IsFocused().Subscribe([&](bool focused) { seen.push_back(focused); });
    // The container is not handed the runtime, yet the provider component turns up in the
    // runtime's scene, so the runtime is created before the scope.
    ASSERT_NE(runtime.GetSceneManager().FindObjectOfType<FocusHandler::ComponentFocusStateProvider>(),
              nullptr);

    // Each row: a notification and the combined value after it.
    struct Row
    {
        // Picks the notification to send. The meaning of `value` depends on it: true means focused
        // for a focus row but paused for a pause row.
        bool isFocus;
        bool value;
        bool expected;
    };
    const std::vector<Row> rows = {
        {true, false, false},  // to the background
        {true, false, false},  // again: no new notification
        {true, true, true},    // back, not paused
        {false, true, false},  // paused while focused
        {true, false, false},  // and unfocused too
        {true, true, false},   // focus alone is not enough
        {false, false, true},  // resumed
    };
    for (const Row& row : rows)
    {
        if (row.isFocus)
        {
            runtime.GetSceneManager().NotifyApplicationFocus(row.value);
        }
        else
        {
            runtime.GetSceneManager().NotifyApplicationPause(row.value);
        }
        EXPECT_EQ(handler->IsFocused().Value(), row.expected);
    }
    // The first true is the value at subscription. The seven rows give false, false, true, false,
    // false, false, true, and repeats are not passed on, which leaves four changes.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true}));
}

// A focus source the test sets.
class FocusSource final : public FocusHandler::ApplicationFocusHandler::IApplicationFocusStateProvider
{
public:
    explicit FocusSource(bool focused) : Focused(focused) {}
    // Hands out a reference to the source's own property, so a handler can follow later changes;
    // the source must outlive that use.
    const Engine::IReadOnlyReactiveProperty<bool>& IsFocused() const override { return Focused; }

    Engine::ReactiveProperty<bool> Focused;
};

TEST(ApplicationFocusHandlerTest, IsFocusedOnlyWhileEverySourceIs)
{
    const std::vector<std::shared_ptr<FocusSource>> sources = {std::make_shared<FocusSource>(true),
                                                               std::make_shared<FocusSource>(false),
                                                               std::make_shared<FocusSource>(false)};
    // Only two of the three sources are known at the start; the third is kept back to join later.
    FocusHandler::ApplicationFocusHandler handler({sources[0], sources[1]});
    handler.Initialize();
    std::vector<bool> seen;
    const auto subscription = handler.IsFocused().Subscribe([&](bool focused) { seen.push_back(focused); });
    // Already false after Initialize, because the second source starts unfocused.
    EXPECT_FALSE(handler.IsFocused().Value());

    // Each row: a source, its new value and the combined value after it; the third source joins
    // (unfocused) after the fourth row.
    struct Row
    {
        std::size_t Source;
        bool Value;
        bool Expected;
    };
    const std::vector<Row> rows = {
        {1, true, true},    // every source focused
        {0, false, false},  // one drops out
        {1, false, false},  // a second one too
        {0, true, false},   // one back is not enough
        {1, true, false},   // both back, but the joined source is unfocused
        {2, true, true},    // it comes in
        {2, false, false},  // and goes out again
    };
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        if (i == 4)
        {
            // Joins before the fifth row is applied. At that point source 1 is still unfocused, so
            // the combined value is false both before and after, and no notification is due.
            handler.RegisterProvider(sources[2]);
        }
        sources[rows[i].Source]->Focused.SetValue(rows[i].Value);
        EXPECT_EQ(handler.IsFocused().Value(), rows[i].Expected);
    }
    // Starts with the false at subscription. Rows 2 to 5 all end in false and add one entry
    // together, so seven rows give four changes.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false}));
}

TEST(ApplicationFocusHandlerTest, ReadsUnfocusedUntilInitialised)
{
    // With no sources, "every source is focused" holds trivially, so Initialize alone turns the
    // value from false to true.
    FocusHandler::ApplicationFocusHandler handler({});
    EXPECT_FALSE(handler.IsFocused().Value());
    handler.Initialize();
    EXPECT_TRUE(handler.IsFocused().Value());
}

TEST(PauseServiceTest, TogglePauseNotifiesOnlyOnChange)
{
    PauseService pause;
    int notifications = 0;
    const auto subscription = pause.IsPaused().Subscribe([&](bool) { ++notifications; });
    pause.TogglePause(true);
    // Sets the value it already has, so subscribers hear nothing.
    pause.TogglePause(true);
    EXPECT_TRUE(pause.IsPaused().Value());
    EXPECT_EQ(notifications, 2);  // the current value at subscription, then one change
}

TEST(MobileSleepHandlerTest, KeepsTheScreenAwakeOnlyWhileTheLevelRuns)
{
    Engine::Runtime runtime;
    const auto application = std::make_shared<Engine::Application>(runtime.GetLoop());
    const auto pause = std::make_shared<PauseService>();
    MobileSleepHandler handler(pause, application);
    handler.Initialize();
    // Not paused at the start, so Initialize itself must apply the setting without waiting for a
    // change.
    EXPECT_EQ(application->GetSleepTimeout(), Engine::SleepTimeout::NeverSleep);
    pause->TogglePause(true);
    EXPECT_EQ(application->GetSleepTimeout(), Engine::SleepTimeout::SystemSetting);
    pause->TogglePause(false);
    EXPECT_EQ(application->GetSleepTimeout(), Engine::SleepTimeout::NeverSleep);
    // Gives the screen back to the system setting and also stops following the pause state, as the
    // toggles below check.
    handler.Dispose();
    EXPECT_EQ(application->GetSleepTimeout(), Engine::SleepTimeout::SystemSetting);
    // The pause is already off, so this call changes nothing. The next two are real changes, and a
    // handler still listening would switch back to NeverSleep on the last one.
    pause->TogglePause(false);
    pause->TogglePause(true);
    pause->TogglePause(false);
    EXPECT_EQ(application->GetSleepTimeout(), Engine::SleepTimeout::SystemSetting);
}

TEST(NetworkReachabilityServiceTest, SeesALossAndTheReturnWithinASecondOnceEach)
{
    Engine::Runtime runtime;
    const auto application = std::make_shared<Engine::Application>(runtime.GetLoop());
    // Set before the service is made, because the service measures in its constructor. Carrier
    // data and the local network both count as available.
    application->SetInternetReachability(Engine::ENetworkReachability::ViaCarrierDataNetwork);
    const auto service = std::make_shared<NetworkReachabilityService>(application);
    service->Initialize();
    std::vector<bool> seen;
    const auto subscription =
        service->IsNetworkAvailable().Subscribe([&](bool value) { seen.push_back(value); });

    runtime.Step(Frame, 3);
    application->SetInternetReachability(Engine::ENetworkReachability::NotReachable);
    // Ten steps of 0.1 s are the full second within which the loss has to be seen.
    runtime.Step(Frame, 10);
    EXPECT_FALSE(service->IsNetworkAvailable().Value());
    // Started while the network is known to be down, so it has something to wait for.
    Engine::Task<void> wait = service->WaitForNetwork();
    runtime.Step(Frame, 15);  // 2.5 s without the network
    application->SetInternetReachability(Engine::ENetworkReachability::ViaLocalAreaNetwork);
    // Changing the reachability does not finish the wait by itself; the service has to notice it
    // in a later step.
    EXPECT_FALSE(wait.IsCompleted());
    runtime.Step(Frame, 10);
    EXPECT_TRUE(service->IsNetworkAvailable().Value());
    EXPECT_TRUE(wait.IsCompleted());
    // The value at subscription, one loss and one return. The checks made during the 2.5 s without
    // a network add no further entries.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST(NetworkReachabilityServiceTest, MeasuresAtConstruction)
{
    Engine::Runtime runtime;
    const auto application = std::make_shared<Engine::Application>(runtime.GetLoop());
    application->SetInternetReachability(Engine::ENetworkReachability::NotReachable);
    // Neither Initialize nor a step follows, so the value can only come from the constructor.
    NetworkReachabilityService service(application);
    EXPECT_FALSE(service.IsNetworkAvailable().Value());
}

TEST(ScreenServiceTest, SignalsOnceAtStartAndOnTheFirstTickWithANewSize)
{
    Engine::Runtime runtime;
    const auto application = std::make_shared<Engine::Application>(runtime.GetLoop());
    ScreenService screen(application);
    int signals = 0;
    const auto subscription =
        screen.OnScreenSizeChanged().Subscribe([&](const ScreenService::Unit&) { ++signals; });
    screen.Initialize();
    // Subscribing and Initialize together give exactly one signal.
    EXPECT_EQ(signals, 1);
    // The size has not changed since Initialize, so this tick stays silent.
    screen.Tick();
    EXPECT_EQ(signals, 1);
    application->SetScreenSize(1080, 1920);  // rotated
    screen.Tick();
    screen.Tick();
    // The first tick after the rotation signals; the second sees the same size and does not.
    EXPECT_EQ(signals, 2);
    // Only the height differs from the last size, and that is enough for a signal.
    application->SetScreenSize(1080, 1000);
    screen.Tick();
    EXPECT_EQ(signals, 3);
}

class RaycastServiceTest : public ::testing::Test
{
protected:
    RaycastServiceTest()
    {
        // The application and the canvas must agree on the screen size, as the tests use one set
        // of pixel coordinates for both.
        application->SetScreenSize(1000, 500);
        scenes.CreateObject("event-system").AddComponent<Engine::UI::EventSystem>();
        auto& canvas = scenes.CreateObject("canvas").AddComponent<Engine::UI::Canvas>();
        canvas.SetScreenSize({1000.0f, 500.0f});
        auto& rect = canvas.GetSceneObject().CreateChild("button").AddComponent<Engine::RectTransform>();
        // With anchors and pivot all at the bottom-left corner, the button covers pixels 0 to 100
        // on both axes. The point (50, 50) is inside it, (500, 250) is not.
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetSizeDelta({100.0f, 100.0f});
        rect.SetAnchoredPosition({0.0f, 0.0f});
        button = &rect.GetSceneObject();
        button->AddComponent<Engine::UI::Image>();
        // A trigger zone at the world origin, the screen's centre once a camera looks at it.
        zone = &scenes.CreateObject("zone");
        zone->AddComponent<Engine::CircleCollider2D>().SetTrigger(true);
    }

    // Kept out of the constructor so that a test can first look at a world without a camera.
    void AddMainCamera()
    {
        Engine::SceneObject& camera = scenes.CreateObject("camera");
        camera.SetTag("MainCamera");
        // Ten units back from the plane z = 0 where the colliders lie, and centred on the origin,
        // so the middle of the screen shows the zone.
        camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera.AddComponent<Engine::Camera>();
    }

    Engine::Runtime runtime;
    Engine::SceneManager& scenes = runtime.GetSceneManager();
    std::shared_ptr<Engine::Application> application =
        std::make_shared<Engine::Application>(runtime.GetLoop());
    // Plain pointers to objects that the scene owns; they are valid as long as the runtime lives.
    Engine::SceneObject* button = nullptr;
    Engine::SceneObject* zone = nullptr;
};

TEST_F(RaycastServiceTest, PicksTheInterfaceFirstAndTriggersOnlyWhereAllowed)
{
    // The flag says whether trigger colliders can be picked: not with `level`, but with
    // `miniGame`.
    const RaycastService level({false}, application);
    const RaycastService miniGame({true}, application);
    EXPECT_EQ(level.CastUI({50.0f, 50.0f}), button);
    EXPECT_EQ(level.CastUI({500.0f, 250.0f}), nullptr);
    // No camera: nothing is picked in the world.
    EXPECT_EQ(miniGame.CastObject({500.0f, 250.0f}), nullptr);

    AddMainCamera();
    // The screen's centre now maps to the world origin. The trigger zone there is passed over by
    // `level` and picked by `miniGame`.
    EXPECT_EQ(level.CastObject({500.0f, 250.0f}), nullptr);
    EXPECT_EQ(miniGame.CastObject({500.0f, 250.0f}), zone);
    // 400 pixels right of the centre and 200 above it. At 50 pixels a unit that is the world point
    // (8, 4), far from the zone.
    EXPECT_EQ(miniGame.CastObject({900.0f, 450.0f}), nullptr);
}

TEST_F(RaycastServiceTest, PicksASolidColliderWhetherTriggersCountOrNot)
{
    const RaycastService level({false}, application);
    const RaycastService miniGame({true}, application);
    AddMainCamera();
    // A quarter of the screen right of its centre is 5 units right of the camera (orthographic
    // size 5 on a 2:1 screen), clear of the trigger zone.
    Engine::SceneObject& crate = scenes.CreateObject("crate");
    crate.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    crate.AddComponent<Engine::BoxCollider2D>();
    EXPECT_EQ(level.CastObject({750.0f, 250.0f}), &crate);
    EXPECT_EQ(miniGame.CastObject({750.0f, 250.0f}), &crate);
    // The crate lies 5 units to the side, so only the trigger zone is at the centre and `level`
    // finds nothing.
    EXPECT_EQ(level.CastObject({500.0f, 250.0f}), nullptr);
}

}  // namespace
}  // namespace Quorvane::Core::Services::Testing
