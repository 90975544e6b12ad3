/*
 * Checks the conversion between world, screen and viewport points, the choice of the main camera,
 * and how virtual cameras drive a real one. The fixture gives each test its own runtime and scene,
 * so no camera carries over. Conversions are called directly with a screen size, while the brain
 * acts during Runtime::Step, so those checks step the runtime after each change before they look
 * at the camera.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/SceneManager.h"

namespace Engine
{
namespace
{

// The tolerance absorbs float rounding, as the points pass through divisions by sizes such as
// 16/9.
void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-3f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-3f);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-3f);
}

class CameraTest : public ::testing::Test
{
protected:
    Camera& MakeCamera(const std::string& tag)
    {
        SceneObject& object = scenes.CreateObject("camera");
        object.SetTag(tag);
        return object.AddComponent<Camera>();
    }

    Runtime runtime;
    // Refers into the runtime, so it must stay declared after it: members are initialised in that
    // order.
    SceneManager& scenes = runtime.GetSceneManager();
    const PixelSize screen{1920, 1080};
};

TEST_F(CameraTest, ScreenAndWorldConvertBothWays)
{
    // Size 5: 10 units high, 16/9 x 10 wide, centred on (2, 1); the camera is 10 units behind z 0.
    Camera& camera = MakeCamera("MainCamera");
    camera.GetTransform().SetPosition({2.0f, 1.0f, -10.0f});
    const float halfWidth = 5.0f * 16.0f / 9.0f;

    struct Case
    {
        Vector3 World;
        Vector3 Screen;
        Vector3 Viewport;
    };
    // Screen Z is the distance in front of the camera: world z 5 seen from -10 gives 15. In the
    // last case y 3.5 is 2.5 above the centre, a quarter of the 10 units of height, hence viewport
    // 0.75 and pixel 810.
    const std::vector<Case> cases{
        {{2.0f, 1.0f, 0.0f}, {960.0f, 540.0f, 10.0f}, {0.5f, 0.5f, 10.0f}},
        {{2.0f - halfWidth, -4.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 10.0f}},
        {{2.0f + halfWidth, 6.0f, 5.0f}, {1920.0f, 1080.0f, 15.0f}, {1.0f, 1.0f, 15.0f}},
        {{2.0f, 3.5f, -10.0f}, {960.0f, 810.0f, 0.0f}, {0.5f, 0.75f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        ExpectNear(camera.WorldToScreenPoint(c.World, screen), c.Screen);
        ExpectNear(camera.WorldToViewportPoint(c.World, screen), c.Viewport);
        ExpectNear(camera.ScreenToWorldPoint(c.Screen, screen), c.World);
    }

    // A viewport on the right half of the screen, and an aspect set by hand.
    camera.SetViewportRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(camera.GetPixelRect(screen), Rect(960.0f, 0.0f, 960.0f, 1080.0f));
    // The view's centre falls in the middle of the right half: 960 + 960 / 2 = 1440.
    ExpectNear(camera.WorldToScreenPoint({2.0f, 1.0f, 0.0f}, screen), {1440.0f, 540.0f, 10.0f});
    camera.SetAspect(1.0f);
    // With aspect 1 the half width equals the half height of 5, so x = 2 + 5 = 7 is the right
    // edge, at pixel 1920.
    ExpectNear(camera.WorldToScreenPoint({7.0f, 1.0f, 0.0f}, screen), {1920.0f, 540.0f, 10.0f});

    // A target texture decides the surface.
    camera.SetViewportRect({0.0f, 0.0f, 1.0f, 1.0f});
    camera.SetTargetTexture(std::make_shared<RenderTexture>(480, 270, 0));
    // The middle of the 480 x 270 texture, although the screen size is still passed in. A centre
    // point does not depend on the aspect set above.
    ExpectNear(camera.WorldToScreenPoint({2.0f, 1.0f, 0.0f}, screen), {240.0f, 135.0f, 10.0f});
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraTaggedMainCamera)
{
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& untagged = MakeCamera("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& disabled = MakeCamera("MainCamera");
    disabled.SetEnabled(false);
    Camera& main = MakeCamera("MainCamera");
    EXPECT_EQ(Camera::Main(), &main);
    disabled.SetEnabled(true);
    // The camera made earlier wins as soon as it is live again, so the order does not depend on
    // when a camera was enabled.
    EXPECT_EQ(Camera::Main(), &disabled);

    Camera& copy = MakeCamera("Untagged");
    main.SetOrthographicSize(7.5f);
    main.SetCullingMask(1 << 8);
    main.SetTargetTexture(std::make_shared<RenderTexture>(480, 270, 0));
    copy.CopyFrom(main);
    EXPECT_EQ(copy.GetOrthographicSize(), 7.5f);
    EXPECT_EQ(copy.GetCullingMask(), 1 << 8);
    // Compares pointers: both cameras render into the same texture object, not into a copy.
    EXPECT_EQ(copy.GetTargetTexture(), main.GetTargetTexture());
    (void)untagged;
}

TEST_F(CameraTest, BrainTakesTheHighestPriorityLiveVirtualCamera)
{
    Camera& camera = MakeCamera("MainCamera");
    camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    // The brain sits on the camera's own object and writes to that object's transform and camera.
    auto& brain = camera.GetSceneObject().AddComponent<CameraBrain>();

    auto makeVirtual = [&](const char* name, int priority, Vector3 position, float size) -> VirtualCamera&
    {
        SceneObject& object = scenes.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& virtualCamera = object.AddComponent<VirtualCamera>();
        virtualCamera.SetPriority(priority);
        virtualCamera.SetOrthographicSize(size);
        return virtualCamera;
    };
    VirtualCamera& single = makeVirtual("single-screen", 10, {1.0f, 1.0f, -10.0f}, 8.0f);
    VirtualCamera& follow = makeVirtual("follow", 20, {0.0f, 0.0f, -10.0f}, 4.0f);
    SceneObject& worker = scenes.CreateObject("worker");
    worker.GetTransform().SetPosition({3.0f, -2.0f, 0.0f});
    follow.SetFollow(&worker.GetTransform());

    runtime.Step(0.02f);
    EXPECT_EQ(brain.GetActiveVirtualCamera(), &follow);
    // X and Y come from the worker and Z from the virtual camera, whose -10 keeps the view in
    // front of the scene.
    ExpectNear(camera.GetTransform().GetPosition(), {3.0f, -2.0f, -10.0f});
    EXPECT_EQ(camera.GetOrthographicSize(), 4.0f);

    follow.SetEnabled(false);
    runtime.Step(0.02f);
    // Disabling the winner hands over to the next priority, 10, and its position and size apply
    // after one step.
    EXPECT_EQ(brain.GetActiveVirtualCamera(), &single);
    ExpectNear(camera.GetTransform().GetPosition(), {1.0f, 1.0f, -10.0f});
    EXPECT_EQ(camera.GetOrthographicSize(), 8.0f);

    // A destroyed follow target reads as none and the follow camera stays where it was.
    follow.SetEnabled(true);
    Destroy(worker);
    runtime.Step(0.02f);
    EXPECT_EQ(follow.GetFollow(), nullptr);
    // This is where following had brought it, not the origin where it was created.
    ExpectNear(camera.GetTransform().GetPosition(), {3.0f, -2.0f, -10.0f});
}

}  // namespace
}  // namespace Engine
