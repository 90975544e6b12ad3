/*
 * Checks how overlay views are kept over points of the level. A provider turns a world point, or
 * an object's position plus an offset, into a screen point, and a holder on the view copies that
 * point into the view's transform in late update. The tests move the anchor or the camera, step a
 * frame, and compare the view with the point the bed computes independently. Holds end through a
 * cancellation token or, in the timed form, when their time runs out, and an ended hold leaves the
 * view where it was.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/di/EntryPoints.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/ui/level/PositionHolder.h"
#include "game/ui/level/PositionHolderExtensions.h"
#include "game/ui/level/ScreenPositionWithSceneObjectAnchorPositionProvider.h"
#include "game/ui/level/ScreenPositionWithWorldAnchorPositionProvider.h"
#include "game/ui/level/TweenExtensions.h"
#include "tests/game/ui/level/LevelOverlayBed.h"

namespace Quorvane::Testing
{
namespace
{

using UI::CoreGame::PositionHolder;
using UI::CoreGame::PositionHolderExtensions;
using UI::CoreGame::ScreenPositionWithSceneObjectAnchorPositionProvider;
using UI::CoreGame::ScreenPositionWithWorldAnchorPositionProvider;
using UI::CoreGame::TweenExtensions;

// Compares each component within 0.001, which absorbs the rounding of the projection.
void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-3f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-3f);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-3f);
}

// An overlay view's position is itself a screen point, so it can be compared with a projected
// point directly.
void ExpectAt(const Engine::SceneObject& object, const Engine::Vector3& expected)
{
    ExpectNear(object.GetTransform().GetPosition(), expected);
}

// An overlay view and a level object it sits over, with the providers of both kinds.
struct AnchoringBed : LevelOverlayBed
{
    AnchoringBed()
    {
        // The view starts away from its anchor, so a hold that placed it is visible as a change.
        View.GetTransform().SetPosition(Parked);
        Anchor.GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    }

    // Makes a new provider on each call, aimed half a unit above the anchor: with the anchor at
    // (1, 2, 0) the projected world point is (1, 2.5, 0).
    std::shared_ptr<ScreenPositionWithSceneObjectAnchorPositionProvider> OverAnchor()
    {
        return std::make_shared<ScreenPositionWithSceneObjectAnchorPositionProvider>(
            *Camera, Application, Anchor.GetTransform(), Engine::Vector3{0.0f, 0.5f, 0.0f});
    }

    // Start position of the view; finding the view here later means that no hold has touched it.
    static constexpr Engine::Vector3 Parked{-50.0f, -50.0f, 0.0f};
    // Initialised after the base bed, whose runtime creates the objects, and before the
    // constructor body, which positions them.
    Engine::SceneObject& View = Runtime.GetSceneManager().CreateObject("overlay");
    Engine::SceneObject& Anchor = Runtime.GetSceneManager().CreateObject("well");
};

TEST(OverlayAnchoringTest, TheObjectAnchorFollowsItsObjectAndTheWorldAnchorOnlyTheCamera)
{
    AnchoringBed bed;
    auto overAnchor = bed.OverAnchor();
    ScreenPositionWithWorldAnchorPositionProvider overPoint(*bed.Camera, bed.Application, {1.0f, 2.0f, 0.0f});

    ExpectNear(overAnchor->GetScreenPosition(), LevelOverlayBed::ScreenPointOf({1.0f, 2.5f, 0.0f}));
    bed.Anchor.GetTransform().SetPosition({-2.0f, 0.0f, 0.0f});
    ExpectNear(overAnchor->GetScreenPosition(), LevelOverlayBed::ScreenPointOf({-2.0f, 0.5f, 0.0f}));

    const Engine::Vector3 before = overPoint.GetScreenPosition();
    ExpectNear(before, LevelOverlayBed::ScreenPointOf({1.0f, 2.0f, 0.0f}));
    bed.Anchor.GetTransform().SetPosition({3.0f, 3.0f, 0.0f});
    // Exact equality is fine here: neither the fixed point nor the camera has moved, so the same
    // inputs are projected twice.
    EXPECT_EQ(overPoint.GetScreenPosition(), before);
    bed.Camera->GetTransform().SetPosition({1.0f, 0.0f, -10.0f});
    // The second argument gives the camera's x, now 1, for the expected projection.
    ExpectNear(overPoint.GetScreenPosition(), LevelOverlayBed::ScreenPointOf({1.0f, 2.0f, 0.0f}, 1.0f));
    EXPECT_EQ(overPoint.GetRotation(), Engine::Quaternion::Identity());
    EXPECT_EQ(overAnchor->GetRotation(), Engine::Quaternion::Identity());
}

TEST(OverlayAnchoringTest, AHeldViewWhoseAnchorIsDestroyedStaysOnTheLastPointItWasGiven)
{
    AnchoringBed bed;
    // The empty token is never cancelled, so in this test only the loss of the anchor can stop the
    // view from following.
    PositionHolderExtensions::HoldPositionByProvider(bed.View.GetTransform(), bed.OverAnchor(), {});
    bed.Anchor.GetTransform().SetPosition({2.0f, 1.0f, 0.0f});
    bed.Step();
    const Engine::Vector3 last = LevelOverlayBed::ScreenPointOf({2.0f, 1.5f, 0.0f});
    ExpectAt(bed.View, last);

    Engine::Destroy(bed.Anchor);
    // Moving the camera separates two outcomes. If the last world point were still being
    // projected, the view would shift with the camera; it stays put, so what is kept is the last
    // screen point.
    bed.Camera->GetTransform().SetPosition({1.0f, 0.0f, -10.0f});
    bed.Step(3);
    ExpectAt(bed.View, last);
}

TEST(PositionHolderTest, AHoldPlacesTheViewAtOnceAndThenInEveryLateUpdateUntilItsTokenIsCancelled)
{
    AnchoringBed bed;
    Engine::CancellationTokenSource hold;
    PositionHolder& holder = PositionHolderExtensions::HoldPositionByProvider(bed.View.GetTransform(),
                                                                              bed.OverAnchor(), hold.Token());
    // No frame has been stepped yet, so this placement was made by the call itself.
    ExpectAt(bed.View, LevelOverlayBed::ScreenPointOf({1.0f, 2.5f, 0.0f}));
    bed.Anchor.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    bed.Step();
    ExpectAt(bed.View, LevelOverlayBed::ScreenPointOf({0.0f, 0.5f, 0.0f}));

    // A second hold takes the first one's place on the same holder.
    Engine::CancellationTokenSource second;
    auto overPoint = std::make_shared<ScreenPositionWithWorldAnchorPositionProvider>(
        *bed.Camera, bed.Application, Engine::Vector3{});
    EXPECT_EQ(
        &PositionHolderExtensions::HoldPositionByProvider(bed.View.GetTransform(), overPoint, second.Token()),
        &holder);
    EXPECT_EQ(bed.View.GetComponents<PositionHolder>().size(), 1u);
    ExpectAt(bed.View, LevelOverlayBed::ScreenPointOf({}));
    // This token belongs to the hold that was replaced. Cancelling it must not end the second
    // hold, which the camera move then proves still live.
    hold.Cancel();
    bed.Camera->GetTransform().SetPosition({1.0f, 0.0f, -10.0f});
    bed.Step();
    ExpectAt(bed.View, LevelOverlayBed::ScreenPointOf({}, 1.0f));

    // Cancelled, it leaves the view where it is for good.
    second.Cancel();
    // With the hold still running, the return to x = 0 would carry the view along. It remains on
    // the point computed for a camera at x = 1.
    bed.Camera->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    bed.Step();
    ExpectAt(bed.View, LevelOverlayBed::ScreenPointOf({}, 1.0f));
}

TEST(PositionHolderTest, AnAlreadyCancelledTokenOrAnInactiveViewLeavesTheViewWhereItIs)
{
    AnchoringBed bed;
    Engine::CancellationTokenSource cancelled;
    cancelled.Cancel();
    PositionHolderExtensions::HoldPositionByProvider(bed.View.GetTransform(), bed.OverAnchor(),
                                                     cancelled.Token());
    // A token cancelled beforehand suppresses even the immediate placement.
    ExpectAt(bed.View, AnchoringBed::Parked);
    bed.Step(2);
    ExpectAt(bed.View, AnchoringBed::Parked);

    Engine::SceneObject& hidden = bed.Runtime.GetSceneManager().CreateObject("hidden");
    PositionHolderExtensions::HoldPositionByProvider(hidden.GetTransform(), bed.OverAnchor(), {});
    bed.Step();
    // While inactive, the view keeps the point from the anchor's old place, (1, 2.5, 0). The hold
    // itself survives: one frame after reactivation the view is over (-1, -0.5, 0), the new anchor
    // plus the offset.
    hidden.SetActive(false);
    bed.Anchor.GetTransform().SetPosition({-1.0f, -1.0f, 0.0f});
    bed.Step(2);
    ExpectAt(hidden, LevelOverlayBed::ScreenPointOf({1.0f, 2.5f, 0.0f}));
    hidden.SetActive(true);
    bed.Step();
    ExpectAt(hidden, LevelOverlayBed::ScreenPointOf({-1.0f, -0.5f, 0.0f}));
}

// Moves the bed's camera in the level scope's late tick of the frame it is armed for, as the level
// camera does.
class LateCameraMove final : public Engine::DI::ILateTickable
{
public:
    // Acts once per arming: it clears the pointer after the move, so later frames leave the camera
    // alone and a null pointer tells the test that the tick has run.
    void LateTick() override
    {
        if (Camera != nullptr)
        {
            Camera->GetTransform().SetPosition({1.0f, 0.0f, -10.0f});
            Camera = nullptr;
        }
    }

    Engine::Camera* Camera = nullptr;
};

// Late updates run before the late ticks: a camera moved in a frame's late tick is followed by the
// held view in the next frame's late update, so the view lags one frame behind such a move.
TEST(PositionHolderTest, AViewFollowsACameraMovedInTheLatePhaseOneFrameLater)
{
    AnchoringBed bed;
    bed.BuildLevel([](Engine::DI::ContainerBuilder& builder)
                   { builder.Register<LateCameraMove>().AsSelf(); });
    const auto move = bed.Level->Resolve<LateCameraMove>();
    PositionHolderExtensions::HoldPositionByProvider(
        bed.View.GetTransform(),
        std::make_shared<ScreenPositionWithWorldAnchorPositionProvider>(*bed.Camera, bed.Application,
                                                                        Engine::Vector3{}),
        {});
    bed.Step();
    move->Camera = bed.Camera;
    // In this frame the view is placed for the camera at x = 0, and then the late tick moves the
    // camera to x = 1. The view catches up in the following step.
    bed.Step();
    EXPECT_EQ(move->Camera, nullptr);
    ExpectAt(bed.View, LevelOverlayBed::ScreenPointOf({}));
    bed.Step();
    ExpectAt(bed.View, LevelOverlayBed::ScreenPointOf({}, 1.0f));
}

TEST(HoldPositionTest, AHoldOfNoTimeReturnsAtOnceWithoutMovingTheView)
{
    AnchoringBed bed;
    // Zero and negative times behave alike: the task is already completed and the view is not
    // placed even once.
    for (const float time : {0.0f, -1.0f})
    {
        Engine::Task<void> hold =
            TweenExtensions::HoldPosition(bed.View.GetTransform(), bed.OverAnchor(), time, {});
        EXPECT_TRUE(hold.IsCompleted()) << time;
        ExpectAt(bed.View, AnchoringBed::Parked);
    }
}

TEST(HoldPositionTest, AHoldFollowsItsProviderForItsTimeAndEndsCancelledWhenCancelledMidWait)
{
    AnchoringBed bed;
    // Three frames of 1/60 s.
    Engine::Task<void> hold =
        TweenExtensions::HoldPosition(bed.View.GetTransform(), bed.OverAnchor(), 0.05f, {});
    ExpectAt(bed.View, LevelOverlayBed::ScreenPointOf({1.0f, 2.5f, 0.0f}));
    bed.Anchor.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    bed.Step();
    ExpectAt(bed.View, LevelOverlayBed::ScreenPointOf({0.0f, 0.5f, 0.0f}));
    // One frame of the three is already spent, so about two remain; the bound of 4 leaves room for
    // rounding.
    EXPECT_TRUE(bed.StepUntil([&] { return hold.IsCompleted(); }, 4));
    EXPECT_EQ(hold.Status(), Engine::ETaskStatus::Succeeded);
    // Once the time is up the anchor no longer matters, and the view stays over its last point.
    bed.Anchor.GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
    bed.Step();
    ExpectAt(bed.View, LevelOverlayBed::ScreenPointOf({0.0f, 0.5f, 0.0f}));

    Engine::CancellationTokenSource cancel;
    // Ten seconds cannot pass within the two steps below, so completion here can come from the
    // cancellation alone.
    Engine::Task<void> cancelled =
        TweenExtensions::HoldPosition(bed.View.GetTransform(), bed.OverAnchor(), 10.0f, cancel.Token());
    bed.Step();
    cancel.Cancel();
    bed.Step();
    ASSERT_TRUE(cancelled.IsCompleted());
    EXPECT_EQ(cancelled.Status(), Engine::ETaskStatus::Canceled);
}

TEST(MoveInScreenSpaceTest, TheTweenPlacesTheViewOnTheScreenPointOfItsWorldValue)
{
    AnchoringBed bed;
    // 0.1 s are six frames of 1/60 s, and ten are stepped. The check therefore sees the end value
    // and does not depend on the easing in between.
    Engine::Tweens::Tween move = TweenExtensions::MoveInScreenSpaceWithWorldAnchor(
        bed.View.GetTransform(), *bed.Camera, bed.Application, {0.0f, 0.0f, 0.0f}, {2.0f, -1.0f, 0.0f}, 0.1f);
    bed.Step(10);
    ExpectAt(bed.View, LevelOverlayBed::ScreenPointOf({2.0f, -1.0f, 0.0f}));
}

}  // namespace
}  // namespace Quorvane::Testing
