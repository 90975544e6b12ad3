/*
 * Checks a polyline evaluator and three kinds of scene component: grouped animators, movements and
 * sprite frame animation. The component fixtures each own a runtime and have a helper that builds
 * an object with the component on it; tests then advance game time in fixed steps and read the
 * outcome from the transform or the renderer. Animator tests are the exception: they run no frames
 * and advance the animators directly. Start poses, speeds and step lengths are chosen so that
 * expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SplineContainer.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/components/AnimatorGroup.h"
#include "framework/components/LineEvaluator.h"
#include "framework/components/ObjectMovement.h"
#include "framework/components/SpriteFrameAnimation.h"

namespace Quorvane::Core::Testing
{
namespace
{

using Engine::Animation::Animator;
using Engine::Animation::AnimatorController;
using Engine::Animation::EAnimatorParameterType;

TEST(LineEvaluatorTest, WalksThePolylineByDistance)
{
    const LineEvaluator line({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}});
    struct Case
    {
        float Distance;
        Engine::Vector2 Point;
    };
    // The line has two sides of length 1. A distance of 1.5 uses up the first and goes halfway up
    // the second, giving (1, 0.5), while 5 stops at the last point. Distances just past a point,
    // 0.005 and 1.008, give that point itself and not a spot slightly beyond it.
    for (const Case& c : std::vector<Case>{{0.5f, {0.5f, 0.0f}},
                                           {1.5f, {1.0f, 0.5f}},
                                           {5.0f, {1.0f, 1.0f}},
                                           {0.005f, {0.0f, 0.0f}},
                                           {1.008f, {1.0f, 0.0f}}})
    {
        EXPECT_EQ(line.Evaluate(c.Distance), c.Point) << c.Distance;
    }
    EXPECT_FLOAT_EQ(line.GetTotalDistance(), 2.0f);

    // Without points there is no segment to search, so the result is the zero vector and a length
    // of zero.
    const LineEvaluator empty({});
    EXPECT_EQ(empty.Evaluate(3.0f), Engine::Vector2::Zero());
    EXPECT_FLOAT_EQ(empty.GetTotalDistance(), 0.0f);
}

// Two states told apart by tag; `start` names the state the controller starts in.
std::shared_ptr<AnimatorController> TaggedController(const char* start)
{
    // Built anew on each call, so no two animators in a test share a controller.
    auto controller = std::make_shared<AnimatorController>();
    controller->Parameters = {{"carrying", EAnimatorParameterType::Bool},
                              {"go", EAnimatorParameterType::Trigger}};
    Engine::Animation::AnimatorLayer layer;
    layer.Name = "Base";
    layer.States = {{"idle", "idle_tag", 1.0f, true, {}}, {"run", "run_tag", 1.0f, true, {}}};
    layer.DefaultState = start;
    // The only transition leads from idle to run on "go", so an animator that starts in run stays
    // there. "carrying" drives nothing and serves as a plain value to write and read back.
    layer.Transitions = {{"idle", "run", {{"go", Engine::Animation::EAnimatorConditionMode::If}}}};
    controller->Layers = {layer};
    return controller;
}

class AnimatorGroupTest : public ::testing::Test
{
protected:
    // Without a parent the object is made at the top of the scene. The scene owns it, so the
    // returned reference is good only while the object and the runtime live.
    Animator& Add(const char* name, const char* start, Engine::SceneObject* parent = nullptr)
    {
        Engine::SceneObject& object =
            parent != nullptr ? parent->CreateChild(name) : runtime.GetSceneManager().CreateObject(name);
        Animator& animator = object.AddComponent<Animator>();
        animator.SetController(TaggedController(start));
        return animator;
    }

    Engine::Runtime runtime;
};

TEST_F(AnimatorGroupTest, SettersReachEveryControllerAndGettersReadTheFirst)
{
    Animator& first = Add("a", "idle");
    Animator& second = Add("b", "idle");
    Animator& third = Add("c", "idle");
    AnimatorGroup group({&first, &second, &third});

    group.SetTrigger("go");
    group.SetBool("carrying", true);
    for (Animator* animator : {&first, &second, &third})
    {
        // A zero advance is enough to take the "go" transition, so no game time has to pass.
        animator->Advance(0.0f);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("run_tag"));
        EXPECT_TRUE(animator->GetBool("carrying"));
    }
    // The first and the third now disagree. A group that read the last controller, or asked
    // whether any of them is carrying, would answer true.
    second.SetBool("carrying", false);
    first.SetBool("carrying", false);
    third.SetBool("carrying", true);
    EXPECT_FALSE(group.GetBool("carrying"));

    // An empty group has no controller to ask and answers with false or zero, even for a parameter
    // name that exists nowhere.
    const AnimatorGroup empty({});
    EXPECT_FALSE(empty.GetBool("carrying"));
    EXPECT_EQ(empty.GetInteger("anything"), 0);
    EXPECT_FALSE(empty.IsPlayingTag("idle_tag"));
}

// The two animators start in different states, so the tag that matches tells which of them was
// asked. With the hidden one off, the answer has to come from the second, which is idle.
TEST_F(AnimatorGroupTest, IsPlayingTagAsksTheFirstControllerWhoseOwnObjectIsOn)
{
    Animator& hidden = Add("hidden", "run");
    Engine::SceneObject& parent = runtime.GetSceneManager().CreateObject("parent");
    Animator& shown = Add("shown", "idle", &parent);
    AnimatorGroup group({&hidden, &shown});

    hidden.GetSceneObject().SetActive(false);
    // The parent being off does not matter: only the controller's own object counts.
    parent.SetActive(false);
    EXPECT_TRUE(group.IsPlayingTag("idle_tag"));
    EXPECT_FALSE(group.IsPlayingTag("run_tag"));

    // With both objects off there is no controller left to ask, so neither tag counts as playing.
    shown.GetSceneObject().SetActive(false);
    EXPECT_FALSE(group.IsPlayingTag("idle_tag"));
    EXPECT_FALSE(group.IsPlayingTag("run_tag"));
}

class MovementTest : public ::testing::Test
{
protected:
    Engine::SceneObject& Moved(std::shared_ptr<BaseMovement> movement, Engine::SceneObject* parent = nullptr)
    {
        Engine::SceneObject& object = parent != nullptr ? parent->CreateChild("moved")
                                                        : runtime.GetSceneManager().CreateObject("moved");
        // The pose is set before the component is added, so a movement that records its start
        // finds this pose and not the origin. The position is in world space even when there is a
        // parent.
        object.GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
        object.GetTransform().SetRotation(Engine::Quaternion::Euler(30.0f, 0.0f, 10.0f));
        object.AddComponent<ObjectMovement>(std::move(movement));
        return object;
    }

    Engine::Runtime runtime;
};

TEST_F(MovementTest, RotateZFacesGameTimeTimesSpeed)
{
    auto rotate = std::make_shared<RotateZ>();
    rotate->Speed = 90.0f;
    Engine::SceneObject& object = Moved(rotate);
    // Two seconds at 90 degrees each make half a turn, so right points to (-1, 0, 0). The tilt
    // given by Moved has to be replaced, not added to: its 10 degrees about Z would leave X near
    // -0.98.
    runtime.Step(1.0f, 2);
    const Engine::Vector3 right = object.GetTransform().GetRotation() * Engine::Vector3::Right();
    EXPECT_NEAR(right.X, -1.0f, 1e-4f);
    EXPECT_NEAR(right.Y, 0.0f, 1e-4f);
    EXPECT_NEAR(right.Z, 0.0f, 1e-4f);
}

TEST_F(MovementTest, SineMovementBobsAroundTheRecordedPosition)
{
    Engine::SceneObject& object = Moved(std::make_shared<SineMovement>());
    float highest = 0.0f;
    for (int frame = 0; frame < 80; ++frame)
    {
        runtime.Step(0.1f);
        const Engine::Vector3 position = object.GetTransform().GetPosition();
        EXPECT_FLOAT_EQ(position.X, 1.0f);
        // The bob reaches at most 0.08 to either side of the start height of 2, with a little
        // slack for rounding.
        EXPECT_LE(std::abs(position.Y - 2.0f), 0.08f + 1e-6f);
        highest = std::max(highest, position.Y - 2.0f);
    }
    // The bound above would also hold for an object that never moved, so the peak has to come
    // close to 0.08 as well.
    EXPECT_GT(highest, 0.07f);
}

TEST_F(MovementTest, RotateZAndSineMovementWorkInTheSpaceTheyAreSetTo)
{
    struct Moving
    {
        bool IsLocal;
        Engine::Transform* Turned;
        Engine::Transform* Bobbing;
        Engine::Vector3 Start;
        float Highest;
    };
    // Reads the position in the space the case moves in. Seen from the world, the local bob runs
    // along X because of the turned parent, so reading the wrong space would break the check that
    // X stays put.
    const auto position = [](const Moving& m)
    { return m.IsLocal ? m.Bobbing->GetLocalPosition() : m.Bobbing->GetPosition(); };
    std::vector<Moving> cases;
    for (const bool isLocal : {false, true})
    {
        // A parent turned a quarter about Z: its up is the world's left.
        Engine::SceneObject& parent = runtime.GetSceneManager().CreateObject("parent");
        parent.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
        parent.GetTransform().SetRotation(Engine::Quaternion::RotationZ(90.0f));
        auto rotate = std::make_shared<RotateZ>();
        rotate->Speed = 90.0f;
        rotate->IsLocalMovement = isLocal;
        auto bob = std::make_shared<SineMovement>();
        bob->IsLocalMovement = isLocal;
        // The struct only points at the transforms, which belong to the scene's objects, so
        // copying it into the list is harmless.
        Moving moving{
            isLocal, &Moved(rotate, &parent).GetTransform(), &Moved(bob, &parent).GetTransform(), {}, 0.0f};
        // Both bobbing objects stand at (1, 2, 0) in the world. Under the parent at (5, 0, 0) with
        // its quarter turn, the local one starts from (2, 4, 0).
        moving.Start = position(moving);
        cases.push_back(moving);
    }

    for (int frame = 0; frame < 20; ++frame)
    {
        runtime.Step(0.1f);
        for (Moving& m : cases)
        {
            SCOPED_TRACE(m.IsLocal ? "local" : "world");
            const Engine::Vector3 now = position(m);
            EXPECT_NEAR(now.X, m.Start.X, 1e-5f);
            EXPECT_LE(std::abs(now.Y - m.Start.Y), 0.08f + 1e-5f);
            m.Highest = std::max(m.Highest, now.Y - m.Start.Y);
        }
    }
    for (const Moving& m : cases)
    {
        SCOPED_TRACE(m.IsLocal ? "local" : "world");
        EXPECT_GT(m.Highest, 0.07f);
        // 2 s x 90 degrees: half a turn from the world's rotation, or from the parent's quarter turn.
        const Engine::Vector3 right = m.Turned->GetRotation() * Engine::Vector3::Right();
        // In the world case right is turned by 180 degrees, to (-1, 0). In the local case the
        // parent adds 90, and 270 degrees give (0, -1).
        EXPECT_NEAR(right.X, m.IsLocal ? 0.0f : -1.0f, 1e-4f);
        EXPECT_NEAR(right.Y, m.IsLocal ? -1.0f : 0.0f, 1e-4f);
    }
}

TEST_F(MovementTest, SplineMovementLoopsAlongTheContainersSpline)
{
    Engine::SceneObject& track = runtime.GetSceneManager().CreateObject("track");
    track.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    track.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    auto& container = track.AddComponent<Engine::Animation::SplineContainer>();
    container.AddSpline(
        Engine::Animation::Spline({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}));
    // Both points are the same, so this spline has no length and a position along it cannot be
    // found by dividing by the length.
    container.AddSpline(Engine::Animation::Spline({{3.0f, 3.0f, 0.0f}, {3.0f, 3.0f, 0.0f}}));

    Engine::SceneObject& rider = Moved(std::make_shared<SplineMovement>(&container, 0, 1.0f));
    // Length 2 at speed 1: a lap every 2 s, scaled by the container's x scale of 2.
    runtime.Step(0.5f);
    // Distance is measured in the spline's own units before scaling: 10 + 2 x 0.5 = 11. At 1.5 s
    // this gives 13, and at 2.5 s a full lap of 2 is taken off, which leaves 0.5 and 11 again.
    EXPECT_NEAR(rider.GetTransform().GetPosition().X, 11.0f, 1e-3f);
    runtime.Step(1.0f);
    EXPECT_NEAR(rider.GetTransform().GetPosition().X, 13.0f, 1e-3f);
    runtime.Step(1.0f);  // past the end: back near the start
    EXPECT_NEAR(rider.GetTransform().GetPosition().X, 11.0f, 1e-3f);

    Engine::SceneObject& still = Moved(std::make_shared<SplineMovement>(&container, 1, 1.0f));
    runtime.Step(0.5f, 3);
    // The object leaves the place Moved gave it and rests on the spline's single point: 10 + 2 x 3
    // = 16 across and 3 up.
    EXPECT_EQ(still.GetTransform().GetPosition(), (Engine::Vector3{16.0f, 3.0f, 0.0f}));
}

// Always draws the lowest value, so the first frame picked is known.
class LowestRandom final : public Engine::IRandom
{
public:
    float Range(float min, float /*max*/) override { return min; }
    int Range(int min, int /*max*/) override { return min; }
    std::uint32_t NextUInt32() override { return 0; }
};

class SpriteFrameAnimationTest : public ::testing::Test
{
protected:
    // The first three sprites are the animation's frames. The fourth is only what the renderer
    // shows beforehand, so a test can tell that no frame has been set yet.
    SpriteFrameAnimationTest()
    {
        for (const char* name : {"f0", "f1", "f2", "authored"})
        {
            Engine::Sprite::Settings settings;
            settings.Name = name;
            sprites.push_back(std::make_shared<Engine::Sprite>(settings));
        }
    }

    const Engine::SpriteRenderer& Animated(int fps)
    {
        Engine::SceneObject& object = runtime.GetSceneManager().CreateObject("decoration");
        // The renderer sits on a child while the animation goes on the parent, so the component
        // has to find it below its own object.
        auto& renderer = object.CreateChild("art").AddComponent<Engine::SpriteRenderer>();
        renderer.SetSprite(sprites[3]);
        object.AddComponent<SpriteFrameAnimation>(
            std::vector<std::shared_ptr<const Engine::Sprite>>(sprites.begin(), sprites.begin() + 3), fps,
            std::make_shared<LowestRandom>());
        return renderer;
    }

    // Each name is read after its step, so the first entry is what shows once one frame has run.
    std::vector<std::string> Shown(const Engine::SpriteRenderer& renderer, int frames, float dt)
    {
        std::vector<std::string> names;
        for (int i = 0; i < frames; ++i)
        {
            runtime.Step(dt);
            names.push_back(renderer.GetSprite()->GetName());
        }
        return names;
    }

    Engine::Runtime runtime;
    std::vector<std::shared_ptr<const Engine::Sprite>> sprites;
};

// Ten frames a second make a period of 0.1 s, or two steps of 0.05 s. The first step is half a
// period and leaves the authored sprite; the second completes it and shows f1, the one after the
// picked f0. After f2 the sequence wraps to f0.
TEST_F(SpriteFrameAnimationTest, ShowsTheFrameAfterThePickedOneEveryPeriodAndWraps)
{
    const Engine::SpriteRenderer& renderer = Animated(10);
    EXPECT_EQ(Shown(renderer, 8, 0.05f),
              (std::vector<std::string>{"authored", "f1", "f1", "f2", "f2", "f0", "f0", "f1"}));
}

// A rate of zero has no period to wait for, so even steps of a whole second leave the authored
// sprite in place.
TEST_F(SpriteFrameAnimationTest, AFrameRateOfZeroNeverChangesTheFrame)
{
    const Engine::SpriteRenderer& renderer = Animated(0);
    EXPECT_EQ(Shown(renderer, 3, 1.0f), (std::vector<std::string>{"authored", "authored", "authored"}));
}

}  // namespace
}  // namespace Quorvane::Core::Testing
