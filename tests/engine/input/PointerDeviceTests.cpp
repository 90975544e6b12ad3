/*
 * Checks how fed pointer input becomes per-frame state, and how a screen point is turned into a
 * world point and a list of colliders. Presses, releases and moves are queued between frames and
 * take effect when the runtime is next stepped, so the tests feed, step and then read. The query
 * test places one collider and one camera and works with a 1000 by 500 pixel screen to keep the
 * conversion easy to follow.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/input/PointerDevice.h"
#include "engine/input/ScreenPointQuery.h"
#include "engine/physics/Colliders2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"

namespace Engine
{
namespace
{

// Groups the three flags so that one comparison checks them together and a case can state its
// whole result as three values.
struct PointerState
{
    bool Pressed;
    bool PressedThisFrame;
    bool ReleasedThisFrame;

    friend bool operator==(const PointerState&, const PointerState&) = default;
};

PointerState Read(const PointerDevice& pointer)
{
    return {pointer.IsPressed(), pointer.WasPressedThisFrame(), pointer.WasReleasedThisFrame()};
}

// Runs the same kinds of input from both starting states, since a press or release counts as an
// event just when it changes the state.
TEST(PointerDeviceTest, PressAndReleaseAreReportedInTheFrameAfterTheyWereFed)
{
    struct Case
    {
        const char* Name;
        std::function<void(PointerDevice&)> Feed;
        PointerState Expected;
    };
    // Each case runs after a frame that left the pointer up, and a second one that left it down.
    const std::vector<Case> fromUp{
        {"nothing", [](PointerDevice&) {}, {false, false, false}},
        {"press", [](PointerDevice& p) { p.Press(); }, {true, true, false}},
        {"press and release",
         [](PointerDevice& p)
         {
             // Both happen between two frames, so the pointer ends up released, yet both event
             // flags are set. A tap shorter than a frame is therefore not lost.
             p.Press();
             p.Release();
         },
         {false, true, true}},
        {"release while up", [](PointerDevice& p) { p.Release(); }, {false, false, false}},
    };
    const std::vector<Case> fromDown{
        {"held", [](PointerDevice&) {}, {true, false, false}},
        {"release", [](PointerDevice& p) { p.Release(); }, {false, false, true}},
        {"release and press",
         [](PointerDevice& p)
         {
             // The pointer is held before and after, but the two event flags still reveal that it
             // was let go in between.
             p.Release();
             p.Press();
         },
         {true, true, true}},
        {"press while held", [](PointerDevice& p) { p.Press(); }, {true, false, false}},
    };
    for (bool startDown : {false, true})
    {
        for (const Case& c : startDown ? fromDown : fromUp)
        {
            // A new runtime for each case, so no held state or pending input carries over from the
            // one before.
            Runtime runtime;
            PointerDevice& pointer = runtime.GetPointer();
            if (startDown)
            {
                // Fed before the first step, so that frame reports the press as new. This is why
                // the check between the frames expects startDown for both Pressed and
                // PressedThisFrame.
                pointer.Press();
            }
            runtime.Step(0.016f);
            c.Feed(pointer);
            // Fed between frames: nothing changes until the next Input phase.
            EXPECT_EQ(Read(pointer), (PointerState{startDown, startDown, false})) << c.Name;
            runtime.Step(0.016f);
            EXPECT_EQ(Read(pointer), c.Expected) << c.Name;
        }
    }
}

TEST(PointerDeviceTest, ThePositionOfTheFrameIsTheLastOneFed)
{
    Runtime runtime;
    PointerDevice& pointer = runtime.GetPointer();
    pointer.Press({100.0f, 50.0f});
    // Arrives after the press but before the step. The frame reports the press together with this
    // later position, not the one where the press happened.
    pointer.MoveTo({120.0f, 60.0f});
    runtime.Step(0.016f);
    EXPECT_EQ(pointer.GetPosition(), Vector2(120.0f, 60.0f));
    EXPECT_TRUE(pointer.WasPressedThisFrame());
    // The next frame with nothing fed: still held, no longer "this frame".
    runtime.Step(0.016f);
    EXPECT_EQ(Read(pointer), (PointerState{true, false, false}));
    EXPECT_EQ(pointer.GetPosition(), Vector2(120.0f, 60.0f));
}

TEST(ScreenPointQueryTest, FindsCollidersUnderAScreenPointThroughTheMainCamera)
{
    Runtime runtime;
    SceneManager& scenes = runtime.GetSceneManager();
    const PixelSize screen{1000, 500};
    SceneObject& button = scenes.CreateObject("launch-button");
    button.GetTransform().SetPosition({4.0f, 1.0f, 0.0f});
    button.AddComponent<CircleCollider2D>().SetTrigger(true);

    // No camera exists yet, so there is no world point and the overlap list is empty; neither call
    // throws.
    EXPECT_FALSE(ScreenPointQuery::ToWorld(runtime, {750.0f, 300.0f}, screen));
    EXPECT_TRUE(ScreenPointQuery::OverlapScreenPoint(runtime, {750.0f, 300.0f}, screen, true).empty());

    // Size 5 over 500 pixels: 50 pixels a unit, the screen centre at (0, 0).
    SceneObject& cameraObject = scenes.CreateObject("camera");
    // The tag marks this camera as the main one, through which the query converts its points.
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<Camera>();
    // Depth 0 is the camera's own plane.
    EXPECT_EQ(*ScreenPointQuery::ToWorld(runtime, {750.0f, 300.0f}, screen), Vector3(5.0f, 1.0f, -10.0f));
    EXPECT_TRUE(ScreenPointQuery::OverlapScreenPoint(runtime, {750.0f, 300.0f}, screen, false).empty());
    // Pixel 720 lies 220 to the right of the centre, so x is 4.4 and y is 1, which is 0.4 units
    // from the centre of the button at (4, 1).
    const std::vector<Collider2D*> hits =
        ScreenPointQuery::OverlapScreenPoint(runtime, {720.0f, 300.0f}, screen, true);
    // Stops the test on a wrong count, because calling front on an empty vector is undefined.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits.front()->GetSceneObject(), &button);
}

}  // namespace
}  // namespace Engine
