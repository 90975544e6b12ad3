/*
 * Exercises the stack of camera modes a level runs on, from single mode objects up to the whole
 * service in a test bed. A pushed mode becomes current and switches on its own virtual camera, a
 * popped one hands over to the new top, and the default mode takes over once the stack is empty.
 * Settings such as the screen size or the default mode go into the bed before it is built, because
 * building already activates the default mode. After that, changes to the screen or to a camera
 * are checked after stepping frames, while pushes, pops and drag events are checked at once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/GameCameraMode.h"
#include "tests/game/level/LevelCameraBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::CoreGameCameraService;
using Services::GameCameraMode;
using Services::GameCameraModeFollow;
using Services::GameCameraModeFreeFollow;
using Services::GameCameraModeSingleScreen;
using Services::GameCameraModeSpotLight;

// A mode that counts its activations and deactivations (it drives the single-screen camera).
class CountingMode final : public GameCameraMode
{
public:
    void Activate(CoreGameCameraService& cameraService) override
    {
        // The base call does the real work: IsActive and the virtual camera come from it, and the
        // tests compare both with the counters.
        GameCameraMode::Activate(cameraService);
        ++Activations;
    }
    void Deactivate() override
    {
        GameCameraMode::Deactivate();
        ++Deactivations;
    }

    int Activations = 0;
    int Deactivations = 0;
};

struct ScreenCase
{
    int Width;
    int Height;
    // Expected orthographic size, rounded to two decimals, hence the tolerance of 0.005 in the
    // check.
    float Size;
};

TEST(GameCameraModeSingleScreenTest, SizesTheLensByTheScreensAspectRatio)
{
    // From 4/3 to 5/3 the size falls in a straight line from 9.44 to 8: 1500x1000 is 1.5, halfway,
    // so 9.44 - 0.72 = 8.72. Wider screens stay at 8. Narrower ones keep the visible width of 4/3,
    // so 900x1200 (0.75) gives 9.44 * (4/3) / 0.75 = 16.78.
    const ScreenCase cases[]{
        {1200, 900, 9.44f},  {1500, 1000, 8.72f}, {1600, 900, 8.0f},
        {900, 1200, 16.78f}, {1500, 900, 8.0f},   {2100, 900, 8.0f},
    };
    for (const ScreenCase& screen : cases)
    {
        SCOPED_TRACE(std::to_string(screen.Width) + "x" + std::to_string(screen.Height));
        LevelCameraBed bed;
        // The screen is set before the build and no frame is stepped, so the size must come from
        // the default mode's activation alone.
        bed.Application->SetScreenSize(screen.Width, screen.Height);
        bed.Build();
        EXPECT_NEAR(bed.Cameras.SingleScreen->GetOrthographicSize(), screen.Size, 0.005f);
    }
    // The lower bound of the linear range is the single-precision 4/3 itself.
    EXPECT_FLOAT_EQ(GameCameraModeSingleScreen::OrthographicSizeFor(4.0f / 3.0f), 9.44f);
}

TEST(GameCameraModeSingleScreenTest, SizesTheLensAgainWhenTheScreenTurns)
{
    LevelCameraBed bed;
    bed.Application->SetScreenSize(1600, 900);
    bed.Build();
    bed.Bed.Step();
    bed.Application->SetScreenSize(900, 1200);
    // The turned screen is checked only after a frame has run, since the active mode follows the
    // screen as frames pass.
    bed.Bed.Step();
    EXPECT_NEAR(bed.Cameras.SingleScreen->GetOrthographicSize(), 16.78f, 0.005f);
    // Switched off, the mode no longer follows the screen.
    auto follow = std::make_shared<GameCameraModeFollow>();
    bed.Camera->PushMode(follow);
    bed.Application->SetScreenSize(1600, 900);
    bed.Bed.Step();
    // A mode still following the 1600x900 screen would have gone back to 8.0 here.
    EXPECT_NEAR(bed.Cameras.SingleScreen->GetOrthographicSize(), 16.78f, 0.005f);
}

// One operation on the stack: push or pop mode A, B or the default mode (D).
struct StackStep
{
    // True pushes the mode, false pops it.
    bool Push;
    char Mode;
};

struct StackCase
{
    const char* Name;
    // Run in order on a freshly built service.
    std::vector<StackStep> Steps;
    // The current mode after the steps, and the stack from the top.
    char Current;
    // One letter for each entry, top first. The default mode is not an entry, so the text is empty
    // when only the default is left.
    std::string Stack;
    // Activations of A, B and the default mode, counting the default's at start.
    int ActivationsA;
    int ActivationsB;
    int ActivationsD;
};

TEST(CoreGameCameraServiceTest, PushesAndPopsModesOverTheDefaultMode)
{
    // In "popping below the top", pushing A and then B activates each once, and popping A
    // activates B a second time although B never left the top: A 1, B 2, default 1. In "one pop
    // removes both entries", the second push activates A again, and the pop then leaves nothing
    // but the default, whose count goes from 1 to 2.
    const StackCase cases[]{
        {"push then pop", {{true, 'A'}, {false, 'A'}}, 'D', "", 1, 0, 2},
        {"the last push is current", {{true, 'A'}, {true, 'B'}}, 'B', "BA", 1, 1, 1},
        {"popping the top makes the next current again",
         {{true, 'A'}, {true, 'B'}, {false, 'B'}},
         'A',
         "A",
         2,
         1,
         1},
        {"popping below the top activates the top again",
         {{true, 'A'}, {true, 'B'}, {false, 'A'}},
         'B',
         "B",
         1,
         2,
         1},
        {"a mode pushed twice is two entries", {{true, 'A'}, {true, 'A'}}, 'A', "AA", 2, 0, 1},
        {"one pop removes both entries", {{true, 'A'}, {true, 'A'}, {false, 'A'}}, 'D', "", 2, 0, 2},
        {"popping an absent mode activates the top again", {{true, 'A'}, {false, 'B'}}, 'A', "A", 2, 0, 1},
        {"popping on an empty stack activates the default again", {{false, 'B'}}, 'D', "", 0, 0, 2},
    };
    for (const StackCase& test : cases)
    {
        SCOPED_TRACE(test.Name);
        LevelCameraBed bed;
        auto defaultMode = std::make_shared<CountingMode>();
        // Must happen before Build, or the activation at start would go to another mode and each
        // expected default count would be one too high.
        bed.Cameras.Settings.DefaultMode = defaultMode;
        CoreGameCameraService& camera = bed.Build();
        const auto a = std::make_shared<CountingMode>();
        const auto b = std::make_shared<CountingMode>();
        const auto modeOf = [&](char name) -> std::shared_ptr<GameCameraMode> {
            // The explicit base pointer gives both conditionals a common type. A letter other than
            // A or B means the default mode.
            return name == 'A' ? a : name == 'B' ? b : std::shared_ptr<GameCameraMode>(defaultMode);
        };
        for (const StackStep& step : test.Steps)
        {
            if (step.Push)
            {
                camera.PushMode(modeOf(step.Mode));
            }
            else
            {
                // A pop names the mode by its address, while a push hands over a shared pointer.
                // The local pointers keep the modes alive, so their counters can still be read
                // after the stack has dropped them.
                camera.PopMode(modeOf(step.Mode).get());
            }
        }
        std::string stack;
        for (const auto& entry : camera.GetStack())
        {
            // The question mark makes the comparison fail if anything but A or B, such as the
            // default mode, turns up in the stack.
            stack += entry == a ? 'A' : entry == b ? 'B' : '?';
        }
        EXPECT_EQ(camera.GetCurrentMode(), modeOf(test.Current));
        EXPECT_EQ(stack, test.Stack);
        EXPECT_EQ(a->Activations, test.ActivationsA);
        EXPECT_EQ(b->Activations, test.ActivationsB);
        EXPECT_EQ(defaultMode->Activations, test.ActivationsD);
        // Only the current mode is active: every other activation was undone.
        for (const auto* mode : {a.get(), b.get(), defaultMode.get()})
        {
            EXPECT_EQ(mode->IsActive(), mode == camera.GetCurrentMode().get());
            // A mode pushed twice and still current has 2 activations and 1 deactivation, so
            // pushing it again must deactivate it first.
            EXPECT_EQ(mode->Activations - mode->Deactivations, mode->IsActive() ? 1 : 0);
        }
    }
}

// After disposal there is no current mode, yet the entries remain, so code that pops its mode late
// still finds it there.
TEST(CoreGameCameraServiceTest, DisposingDeactivatesTheCurrentModeAndKeepsTheStack)
{
    LevelCameraBed bed;
    CoreGameCameraService& camera = bed.Build();
    const auto mode = std::make_shared<CountingMode>();
    camera.PushMode(mode);
    bed.Scope->Dispose();
    EXPECT_FALSE(mode->IsActive());
    EXPECT_EQ(camera.GetCurrentMode(), nullptr);
    EXPECT_EQ(camera.GetStack().size(), 1u);
    // A zone switched off while the level goes activates nothing again.
    camera.PopMode(mode.get());
    // On a live service this pop would empty the stack and make the default mode current.
    EXPECT_EQ(camera.GetCurrentMode(), nullptr);
    EXPECT_EQ(mode->Activations, 1);
}

// Each kind of mode and what it makes of the level's cameras and of drag.
enum class EKind : std::uint8_t
{
    SingleScreen,
    Follow,
    SpotLight,
    FreeFollow,
};

struct ModeCase
{
    EKind Kind;
    // Name of the scene object that carries the expected virtual camera. Follow and free-follow
    // share one camera, so only the drag flag tells those two rows apart.
    const char* Camera;
    bool Drag;
};

TEST(CoreGameCameraServiceTest, EachModeDrivesItsOwnVirtualCameraAndSetsTheDragFlag)
{
    const ModeCase cases[]{
        {EKind::SingleScreen, "SingleScreen", false},
        {EKind::Follow, "Follow", false},
        {EKind::SpotLight, "Spotlight", false},
        {EKind::FreeFollow, "Follow", true},
    };
    for (const ModeCase& test : cases)
    {
        SCOPED_TRACE(test.Camera + std::string(test.Drag ? " with drag" : ""));
        LevelCameraBed bed;
        Engine::SceneObject& target = bed.Level.CreateChild("target");
        CoreGameCameraService& camera = bed.Build();
        // Free-follow turns drag on and the next mode must turn it off again.
        camera.PushMode(std::make_shared<GameCameraModeFreeFollow>());
        std::shared_ptr<GameCameraMode> mode;
        // Whether the live camera should follow the target; the single-screen mode must leave it
        // following nothing, even though the target exists.
        bool follows = true;
        switch (test.Kind)
        {
            case EKind::SingleScreen:
                mode = std::make_shared<GameCameraModeSingleScreen>();
                follows = false;
                break;
            case EKind::Follow:
            {
                auto follow = std::make_shared<GameCameraModeFollow>();
                // Set before the push, because the camera's follow is checked right after it, with
                // no frame in between.
                follow->Target = &target;
                mode = follow;
                break;
            }
            case EKind::SpotLight:
            {
                auto spotlight = std::make_shared<GameCameraModeSpotLight>();
                spotlight->Target = &target;
                mode = spotlight;
                break;
            }
            case EKind::FreeFollow:
            {
                auto freeFollow = std::make_shared<GameCameraModeFreeFollow>();
                freeFollow->Target = &target;
                mode = freeFollow;
                break;
            }
        }
        camera.PushMode(mode);

        Engine::VirtualCamera* live = camera.GetVirtualCamera();
        // A fatal check, since the pointer is dereferenced on the next line.
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(live->GetSceneObject().GetName(), test.Camera);
        EXPECT_EQ(mode->GetVirtualCamera(), live);
        for (Engine::VirtualCamera* each :
             {bed.Cameras.SingleScreen, bed.Cameras.Follow, bed.Cameras.Spotlight})
        {
            // Exactly one of the three cameras may be enabled, so a mode that forgets to switch
            // its camera off is caught here.
            EXPECT_EQ(each->IsEnabled(), each == live) << each->GetSceneObject().GetName();
        }
        EXPECT_EQ(live->GetFollow(), follows ? &target.GetTransform() : nullptr);
        EXPECT_EQ(bed.Drag->DragEnabled, test.Drag);
    }
}

TEST(CoreGameCameraServiceTest, ALevelWithoutADragControllerStillSwitchesModes)
{
    LevelCameraBed bed;
    CoreGameCameraService& camera = bed.Build(false);
    EXPECT_EQ(camera.GetController(), nullptr);
    // Free-follow is the mode that turns drag on, which makes it the one to try without a
    // controller.
    const auto mode = std::make_shared<GameCameraModeFreeFollow>();
    camera.PushMode(mode);
    EXPECT_TRUE(mode->IsActive());
    EXPECT_TRUE(bed.Cameras.Follow->IsEnabled());
}

TEST(CoreGameCameraServiceTest, InstallRefusesSettingsWithoutACameraOrADefaultMode)
{
    LevelCameraBed bed;
    bed.Cameras.Settings.SpotlightCamera = nullptr;
    Engine::DI::ContainerBuilder builder;
    // Install itself checks the settings, so the error comes before a container is built.
    EXPECT_THROW(CoreGameCameraService::Install(builder, bed.Cameras.Settings),
                 Engine::InvalidOperationException);
    // Put back so that the second throw can only come from the missing default mode.
    bed.Cameras.Settings.SpotlightCamera = bed.Cameras.Spotlight;
    bed.Cameras.Settings.DefaultMode = nullptr;
    EXPECT_THROW(CoreGameCameraService::Install(builder, bed.Cameras.Settings),
                 Engine::InvalidOperationException);
}

TEST(GameCameraModeFreeFollowTest, LetsTheDragMoveTheCameraAndFollowsTheTargetAgainOnRelease)
{
    LevelCameraBed bed;
    Engine::SceneObject& target = bed.Level.CreateChild("target");
    CoreGameCameraService& camera = bed.Build();
    const auto mode = std::make_shared<GameCameraModeFreeFollow>();
    mode->Target = &target;
    camera.PushMode(mode);
    Engine::VirtualCamera& follow = *bed.Cameras.Follow;
    EXPECT_EQ(mode->GetMode(), GameCameraModeFreeFollow::EMode::Follow);
    EXPECT_EQ(follow.GetFollow(), &target.GetTransform());
    const int stopsAtStart = bed.Drag->StopDragCalls;
    // Activation enters the follow state, which stops a drag once; later counts are compared with
    // this one.
    EXPECT_EQ(stopsAtStart, 1);

    bed.Drag->StartDrag.OnNext({});
    EXPECT_EQ(mode->GetMode(), GameCameraModeFreeFollow::EMode::Drag);
    // While dragging, the camera follows nothing, so the target cannot pull it back.
    EXPECT_EQ(follow.GetFollow(), nullptr);
    bed.Drag->CameraDrag.OnNext({1.5f, -0.5f});
    bed.Drag->CameraDrag.OnNext({0.5f, 0.0f});
    // The drags add up: 1.5 + 0.5 = 2.0 in X and -0.5 + 0.0 = -0.5 in Y, with the depth of -10
    // untouched.
    EXPECT_EQ(follow.GetTransform().GetPosition(), (Engine::Vector3{2.0f, -0.5f, -10.0f}));
    // A second start while dragging changes nothing.
    bed.Drag->StartDrag.OnNext({});
    EXPECT_EQ(bed.Drag->StopDragCalls, stopsAtStart);

    bed.Drag->EndDrag.OnNext({});
    EXPECT_EQ(mode->GetMode(), GameCameraModeFreeFollow::EMode::Follow);
    EXPECT_EQ(follow.GetFollow(), &target.GetTransform());
    // Going back to follow stops the drag once more, as activation did.
    EXPECT_EQ(bed.Drag->StopDragCalls, stopsAtStart + 1);

    // Off the stack, the mode no longer hears the drag.
    camera.PopMode(mode.get());
    bed.Drag->StartDrag.OnNext({});
    bed.Drag->CameraDrag.OnNext({1.0f, 1.0f});
    EXPECT_EQ(mode->GetMode(), GameCameraModeFreeFollow::EMode::Follow);
    EXPECT_EQ(follow.GetTransform().GetPosition(), (Engine::Vector3{2.0f, -0.5f, -10.0f}));
    // The mode that takes over after the pop has switched dragging off.
    EXPECT_FALSE(bed.Drag->DragEnabled);
}

// The brain places the main camera in the late update and the service reports on the late tick:
// an overlay that re-places its views on OnChanged sees the main camera of the same frame.
TEST(CoreGameCameraServiceTest, ReportsOnceInEachFrameTheMainCameraMovedOrZoomedAfterTheBrainPlacedIt)
{
    LevelCameraBed bed;
    bed.Application->SetScreenSize(1600, 900);
    CoreGameCameraService& camera = bed.Build();
    Engine::Transform& single = bed.Cameras.SingleScreen->GetTransform();
    // Only the virtual camera is moved; the main camera gets there when the brain runs in the next
    // frame.
    single.SetPosition({4.0f, 1.0f, -10.0f});
    std::vector<std::int64_t> frames;
    std::vector<Engine::Vector3> seen;
    auto listening = camera.OnChanged().Subscribe(
        [&](const Engine::Unit&)
        {
            frames.push_back(bed.Bed.Runtime.GetLoop().Time().FrameCount);
            // Reads the main camera during the callback, so a report sent before the brain had
            // placed it would record the old position.
            seen.push_back(camera.GetCamera()->GetTransform().GetPosition());
        });

    bed.Bed.Step(2);
    // Two frames ran, but the second changed nothing and stays silent.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(seen.back(), (Engine::Vector3{4.0f, 1.0f, -10.0f}));
    EXPECT_FLOAT_EQ(camera.GetCamera()->GetOrthographicSize(), 8.0f);

    // The smallest move counts; a move and a zoom in one frame report once.
    single.SetPosition({4.0f, 1.0001f, -10.0f});
    bed.Bed.Step();
    single.SetPosition({5.0f, 1.0f, -10.0f});
    bed.Application->SetScreenSize(1200, 900);
    bed.Bed.Step(2);
    // Frame 3 carries the move of 0.0001, frame 4 the move together with the zoom to 4/3, and
    // frame 5 is still.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 3, 4}));
    EXPECT_EQ(seen.back(), (Engine::Vector3{5.0f, 1.0f, -10.0f}));
    EXPECT_FLOAT_EQ(camera.GetCamera()->GetOrthographicSize(), 9.44f);
    // The callback holds references to the local vectors, which are destroyed before the bed, so
    // the subscription ends first.
    listening->Dispose();
}

}  // namespace
}  // namespace Quorvane::Testing
