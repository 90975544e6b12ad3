/*
 * Runs small scenes of colliders and bodies through a Runtime and checks what comes back: point
 * queries, contact hooks, step counts and final positions. The fixture owns one Runtime and refers
 * to its scene manager and physics world; the helpers build objects there, and simulated time
 * passes only when a test calls Step. ContactRecorder notes the hook calls in order, so tests can
 * compare whole histories and catch a repeated or missing call. The step-count and determinism
 * tests build Runtimes of their own, so no leftover time or body reaches the next run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneManager.h"

namespace Engine
{
namespace
{

// Records the contact hooks of its object as "Hook:other-object-name".
class ContactRecorder final : public Component, public ICollisionHandler2D
{
public:
    void OnCollisionEnter2D(const Collision2D& collision) override
    {
        Lines.push_back("CollisionEnter:" + collision.Other->GetName());
        // Kept so that a test can read the details after the step. Each new enter overwrites it,
        // and an exit leaves it as it was.
        LastCollision = collision;
    }
    void OnCollisionExit2D(const Collision2D& collision) override
    {
        Lines.push_back("CollisionExit:" + collision.Other->GetName());
    }
    void OnTriggerEnter2D(Collider2D& other) override { Lines.push_back("TriggerEnter:" + other.GetName()); }
    void OnTriggerExit2D(Collider2D& other) override { Lines.push_back("TriggerExit:" + other.GetName()); }

    std::vector<std::string> Lines;
    Collision2D LastCollision;
};

// GoogleTest builds a new fixture for each test, so every test starts with an empty scene and a
// step count of its own.
class PhysicsWorldTest : public ::testing::Test
{
protected:
    SceneObject& Make(const std::string& name, Vector2 position)
    {
        SceneObject& object = scenes.CreateObject(name);
        object.GetTransform().SetPosition(Vector3(position));
        return object;
    }
    // Adds no Rigidbody2D, so the box is a static collider: it takes part in contacts and queries
    // but does not fall or get pushed.
    BoxCollider2D& Box(const std::string& name, Vector2 position, Vector2 size, bool trigger = false)
    {
        auto& box = Make(name, position).AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }
    // A dynamic ball with a contact recorder.
    SceneObject& Ball(const std::string& name, Vector2 position, float radius = 0.25f)
    {
        // The recorder has to sit on the ball itself, since hooks are delivered to components of
        // the objects in contact. The object is returned instead of a component, so tests fetch
        // the body or the recorder from it.
        SceneObject& ball = Make(name, position);
        ball.AddComponent<Rigidbody2D>();
        ball.AddComponent<CircleCollider2D>().SetRadius(radius);
        ball.AddComponent<ContactRecorder>();
        return ball;
    }
    // Keeps the order of the query's answer, so comparing the names also checks that order.
    std::vector<std::string> Names(const std::vector<Collider2D*>& colliders)
    {
        std::vector<std::string> names;
        for (Collider2D* collider : colliders)
        {
            names.push_back(collider->GetName());
        }
        return names;
    }

    // Must stay above the two references, because members are initialised in order of declaration
    // and both are taken from it.
    Runtime runtime;
    SceneManager& scenes = runtime.GetSceneManager();
    PhysicsWorld2D& world = runtime.GetPhysics2D();
};

TEST_F(PhysicsWorldTest, OverlapPointFindsCollidersUnderThePointWithOrWithoutTriggers)
{
    Box("floor", {0.0f, 0.0f}, {4.0f, 1.0f});
    Box("zone", {1.0f, 0.0f}, {1.0f, 3.0f}, true);
    // A square of side 2 whose top edge dips to its centre. With the object at x = 0.5, the point
    // (0.6, 0.3) is (0.1, 0.3) in the cup's own space, above the dip and so outside, though a
    // convex hull of the points would hold it.
    Make("cup", {0.5f, 0.0f})
        .AddComponent<PolygonCollider2D>()
        .SetPoints({{-1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}});
    // An edge has no area, so even a point exactly on the line is not over it.
    Make("rail", {0.0f, 0.0f}).AddComponent<EdgeCollider2D>().SetPoints({{-2.0f, 0.0f}, {2.0f, 0.0f}});

    struct Case
    {
        Vector2 Point;
        bool IncludeTriggers;
        std::vector<std::string> Expected;
    };
    // Expected names follow the order in which the colliders were made.
    const std::vector<Case> cases{
        {{0.6f, 0.3f}, false, {"floor"}},  // in the notch of the cup's outline
        {{0.6f, 0.3f}, true, {"floor", "zone"}},
        {{-1.8f, 0.0f}, true, {"floor"}},  // on the rail's line
        {{1.0f, 1.2f}, false, {}},
        {{1.0f, 1.2f}, true, {"zone"}},
        {{0.0f, -0.2f}, false, {"floor", "cup"}},
        {{5.0f, 0.0f}, true, {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Names(world.OverlapPoint(c.Point, c.IncludeTriggers)), c.Expected)
            << c.Point.X << ", " << c.Point.Y << " triggers " << c.IncludeTriggers;
    }
}

TEST_F(PhysicsWorldTest, CollidersFollowTheirObjectsAndLeaveTheWorldWithThem)
{
    BoxCollider2D& box = Box("box", {0.0f, 0.0f}, {1.0f, 1.0f});
    // No Step comes between these changes and the queries, so the collider has to follow its
    // transform at once.
    box.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    box.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    EXPECT_TRUE(world.OverlapPoint({0.0f, 0.0f}, true).empty());
    // The doubled scale makes the box reach from 9 to 11. Without the scale it would end at 10.5
    // and miss this point.
    EXPECT_EQ(world.OverlapPoint({10.9f, 0.0f}, true).size(), 1u);
    EXPECT_EQ(box.GetBounds().Size(), Vector3(2.0f, 1.0f, 0.0f));

    // Switching the object off and on again takes effect on the next query, also without a step.
    box.GetSceneObject().SetActive(false);
    EXPECT_TRUE(world.OverlapPoint({10.0f, 0.0f}, true).empty());
    box.GetSceneObject().SetActive(true);
    EXPECT_EQ(world.OverlapPoint({10.0f, 0.0f}, true).size(), 1u);
    // The query comes after one step, by which time the collider must be gone. The box reference
    // is not used again from here on.
    Destroy(box.GetSceneObject());
    runtime.Step(0.02f);
    EXPECT_TRUE(world.OverlapPoint({10.0f, 0.0f}, true).empty());
}

TEST_F(PhysicsWorldTest, TriggerEnterAndExitReachComponentsOnBothSides)
{
    // Without gravity the ball keeps to the x axis and its speed stays at 5, which makes its
    // position easy to work out: 0.1 units a step.
    world.SetGravity({0.0f, 0.0f});
    auto& zone =
        Box("zone", {0.0f, 0.0f}, {1.0f, 1.0f}, true).GetSceneObject().AddComponent<ContactRecorder>();
    SceneObject& ball = Ball("ball", {-2.0f, 0.0f});
    auto& ballLines = ball.GetComponent<ContactRecorder>()->Lines;
    ball.GetComponent<Rigidbody2D>()->SetVelocity({5.0f, 0.0f});

    // From -2 the ball comes to -0.5, level with the zone's left edge, so half of it overlaps.
    runtime.Step(0.02f, 15);  // 1.5 units in: inside the zone
    EXPECT_EQ(ballLines, (std::vector<std::string>{"TriggerEnter:zone"}));
    EXPECT_EQ(zone.Lines, (std::vector<std::string>{"TriggerEnter:ball"}));
    // A trigger does not push back.
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->GetVelocity().X, 5.0f, 1e-4f);

    // Twenty more steps bring the centre to 1.5. The ball's left side is then at 1.25, past the
    // zone's edge at 0.5.
    runtime.Step(0.02f, 20);  // through and out
    EXPECT_EQ(ballLines, (std::vector<std::string>{"TriggerEnter:zone", "TriggerExit:zone"}));
    EXPECT_EQ(zone.Lines, (std::vector<std::string>{"TriggerEnter:ball", "TriggerExit:ball"}));

    // Leaving the world while inside ends the contact too, reported to the side that stays.
    ball.GetComponent<Rigidbody2D>()->SetPosition({0.0f, 0.0f});
    // This step makes the second enter, so that switching the ball off has a contact to end. The
    // zone then holds two enters and two exits, four lines in all.
    runtime.Step(0.02f);
    ball.SetActive(false);
    runtime.Step(0.02f);
    EXPECT_EQ(zone.Lines.back(), "TriggerExit:ball");
    EXPECT_EQ(zone.Lines.size(), 4u);
}

TEST_F(PhysicsWorldTest, CollisionEnterReportsTheOtherColliderAndTheImpactSpeed)
{
    Box("floor", {0.0f, 0.0f}, {10.0f, 1.0f});
    // The floor's top is at 0.5 and the radius is 0.25, so the ball starts just touching and the
    // fall of 0.24 per step cannot carry it past the floor before contact.
    SceneObject& ball = Ball("ball", {0.0f, 0.75f});
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, -12.0f});
    auto& recorder = *ball.GetComponent<ContactRecorder>();

    runtime.Step(0.02f, 5);
    // An assertion rather than an expectation, because LastCollision below holds nothing useful
    // unless an enter was recorded.
    ASSERT_EQ(recorder.Lines, (std::vector<std::string>{"CollisionEnter:floor"}));
    // The floor has no body, and the collision says so with a null pointer.
    EXPECT_EQ(recorder.LastCollision.OtherRigidbody, nullptr);
    // The speed must be the one before the floor stopped the ball; read after the contact was
    // solved it would be near zero.
    EXPECT_GT(recorder.LastCollision.RelativeVelocity.Magnitude(), 10.0f);
    EXPECT_FALSE(recorder.LastCollision.ContactPoints.empty());
    // The floor held: the ball rests on it.
    runtime.Step(0.02f, 50);
    EXPECT_NEAR(ball.GetTransform().GetPosition().Y, 0.75f, 0.02f);
    // Fifty steps of lasting contact add no further enter.
    EXPECT_EQ(recorder.Lines.size(), 1u);
}

TEST_F(PhysicsWorldTest, FixedStepsAccumulateOverFrames)
{
    struct Case
    {
        float FrameDelta;
        int Frames;
        std::int64_t Steps;
    };
    // The counts fit a fixed step of 0.02 s. Three frames of 0.01 make one step and leave 0.01
    // over, five of 0.016 make 0.08 and so four steps. A frame of a whole second would need 50 but
    // stops at 8, so one long frame cannot bring on an ever longer one.
    for (const Case c : {Case{0.04f, 1, 2}, Case{0.01f, 3, 1}, Case{0.016f, 5, 4}, Case{1.0f, 1, 8}})
    {
        // Built anew for each case, so time left over from one does not count towards the next.
        Runtime own;
        own.Step(c.FrameDelta, c.Frames);
        EXPECT_EQ(own.GetPhysics2D().GetStepCount(), c.Steps) << c.FrameDelta << " x " << c.Frames;
    }
    Runtime paused;
    // A time scale of zero lets the frame run but gives physics no time, although 0.1 s would
    // otherwise be enough for several steps.
    paused.GetLoop().SetTimeScale(0.0f);
    paused.Step(0.1f);
    EXPECT_EQ(paused.GetPhysics2D().GetStepCount(), 0);
}

// A ball dropped onto a staggered board of pegs above a floor, run for five seconds.
Vector3 DropThroughPegs()
{
    // A Runtime of its own for each call, so that a second run starts from the same state as the
    // first.
    Runtime runtime;
    SceneManager& scenes = runtime.GetSceneManager();
    SceneObject& board = scenes.CreateObject("board");
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 6; ++column)
        {
            SceneObject& peg = board.CreateChild("peg");
            // Odd rows move half a peg spacing to the right, which puts a peg of the next row
            // under each gap. The ball falls between the pegs at -0.5 and 0.5 and then meets the
            // one at 0 slightly off centre, so it is thrown aside.
            const float shift = row % 2 == 0 ? 0.0f : 0.5f;
            peg.GetTransform().SetPosition(
                {-2.5f + static_cast<float>(column) + shift, -1.0f * static_cast<float>(row)});
            peg.AddComponent<CircleCollider2D>().SetRadius(0.1f);
        }
    }
    SceneObject& floor = scenes.CreateObject("floor");
    floor.GetTransform().SetPosition({0.0f, -5.0f, 0.0f});
    floor.AddComponent<BoxCollider2D>().SetSize({20.0f, 1.0f});

    SceneObject& ball = scenes.CreateObject("ball");
    // The z of 2 has no part in the 2D simulation; the test uses it to see that physics writes
    // back x and y only.
    ball.GetTransform().SetPosition({0.03f, 1.0f, 2.0f});
    ball.AddComponent<Rigidbody2D>();
    auto& collider = ball.AddComponent<CircleCollider2D>();
    collider.SetRadius(0.2f);
    collider.SetMaterial({0.2f, 0.5f});
    runtime.Step(0.02f, 250);
    return ball.GetTransform().GetPosition();
}

TEST(PhysicsDeterminismTest, BallThroughPegsLandsInTheSamePlaceOnEveryRun)
{
    const Vector3 first = DropThroughPegs();
    const Vector3 second = DropThroughPegs();
    // Compared exactly, not within a tolerance: the same scene and steps must give the same
    // floats, and a small difference would grow with every bounce.
    EXPECT_EQ(first.X, second.X);
    EXPECT_EQ(first.Y, second.Y);
    // The pegs deflected it, it landed on the floor, and its z stayed.
    EXPECT_GT(std::abs(first.X - 0.03f), 0.1f);
    // The floor's top is at -4.5, and the ball's radius of 0.2 puts its centre at -4.3.
    EXPECT_NEAR(first.Y, -4.3f, 0.02f);
    EXPECT_EQ(first.Z, 2.0f);
}

TEST_F(PhysicsWorldTest, BodiesAndTransformsStayInStep)
{
    SceneObject& ball = Ball("ball", {0.0f, 0.0f});
    auto& body = *ball.GetComponent<Rigidbody2D>();
    SceneObject& arm = ball.CreateChild("arm");
    arm.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    arm.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    // The arm has no body of its own, so its collider belongs to the nearest one above it, the
    // ball's.
    EXPECT_EQ(arm.GetComponent<BoxCollider2D>()->GetAttachedRigidbody(), &body);

    world.SetGravity({0.0f, 0.0f});
    body.SetVelocity({1.0f, 0.0f});
    // Fifty steps of 0.02 s are one second, and at speed 1 that is one unit.
    runtime.Step(0.02f, 50);
    EXPECT_NEAR(ball.GetTransform().GetPosition().X, 1.0f, 1e-3f);
    // The child collider moved with the body.
    EXPECT_EQ(Names(world.OverlapPoint({2.0f, 0.0f}, false)), (std::vector<std::string>{"arm"}));

    // Moving the transform teleports the body, keeping its velocity.
    ball.GetTransform().SetPosition({-5.0f, 3.0f, 0.0f});
    runtime.Step(0.02f);
    // The kept velocity adds 0.02 in that step, which takes x from -5 to -4.98.
    EXPECT_NEAR(body.GetPosition().X, -4.98f, 1e-3f);
    EXPECT_NEAR(body.GetPosition().Y, 3.0f, 1e-3f);

    // Without its body the arm stays behind as a static collider.
    body.SetEnabled(false);
    // The collider lets go of the body at once, before another step runs.
    EXPECT_EQ(arm.GetComponent<BoxCollider2D>()->GetAttachedRigidbody(), nullptr);
    runtime.Step(0.02f, 10);
    EXPECT_NEAR(ball.GetTransform().GetPosition().X, -4.98f, 1e-3f);
    // The arm sits one unit right of the ball, at -4.98 + 1.
    EXPECT_EQ(Names(world.OverlapPoint({-3.98f, 3.0f}, false)), (std::vector<std::string>{"arm"}));
}

TEST_F(PhysicsWorldTest, ImpulseChangesVelocityByImpulseOverMass)
{
    world.SetGravity({0.0f, 0.0f});
    SceneObject& ball = Ball("ball", {0.0f, 0.0f});
    auto& body = *ball.GetComponent<Rigidbody2D>();
    body.SetMass(2.0f);
    body.ApplyImpulse({4.0f, 0.0f});
    // The impulse acts at once, without a step: 4 over a mass of 2 adds 2 to the velocity.
    EXPECT_NEAR(body.GetVelocity().X, 2.0f, 1e-5f);
    // The impulse is divided by the mass, so zero is refused when it is set.
    EXPECT_THROW(body.SetMass(0.0f), ArgumentOutOfRangeException);
}

TEST_F(PhysicsWorldTest, AnExceptionInAHandlerIsLoggedAndTheOthersStillRun)
{
    class Throwing final : public Component, public ICollisionHandler2D
    {
    public:
        void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("boom"); }
    };
    ScopedLogCapture log;
    Box("zone", {0.0f, 0.0f}, {1.0f, 1.0f}, true);
    SceneObject& ball = Ball("ball", {0.0f, 0.0f});
    ball.AddComponent<Throwing>();
    world.SetGravity({0.0f, 0.0f});
    // The exception has to end inside Step. If it came out, the test would fail here, before the
    // log and the recorder are looked at.
    runtime.Step(0.02f);
    EXPECT_TRUE(log->Contains(ELogLevel::Error, "boom"));
    EXPECT_EQ(ball.GetComponent<ContactRecorder>()->Lines, (std::vector<std::string>{"TriggerEnter:zone"}));
}

}  // namespace
}  // namespace Engine
