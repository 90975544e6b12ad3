/*
 * Moves, scales, rotates, punches and shakes a scene object's transform frame by frame and checks
 * where it passes and where it comes to rest. Resting places are often compared without tolerance,
 * because an effect that is repeated many times must not let its object drift. The tweens belong
 * to the scene object behind the transform, which is how they are found for killing and why they
 * end when that object is destroyed. Shakes draw from a random source held by the runtime's tween
 * manager, so a seeded source makes them repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tweens/PunchShakeTweens.h"
#include "engine/tweens/TransformTweens.h"
#include "engine/tweens/TweenManager.h"
#include "engine/tweens/Tweens.h"

namespace Engine::Tweens
{
namespace
{

class TransformTweenTest : public ::testing::Test
{
protected:
    Runtime runtime;
    SceneObject& object = runtime.GetSceneManager().CreateObject("view");
    // The three members depend on each other from top to bottom, so their order must stay.
    Transform& transform = object.GetTransform();
};

// Compares component by component with plain float equality, so a failure names the axis and the
// smallest drift counts.
void ExpectExactly(const Vector3& actual, const Vector3& expected)
{
    EXPECT_EQ(actual.X, expected.X);
    EXPECT_EQ(actual.Y, expected.Y);
    EXPECT_EQ(actual.Z, expected.Z);
}

TEST_F(TransformTweenTest, PunchScaleSwingsAndReturnsExactlyToItsStart)
{
    const Vector3 start(0.7f, 1.3f, 1.0f);
    transform.SetLocalScale(start);
    Tween punch = PunchScale(transform, Vector3(0.1f, 0.1f, 0.1f), 0.25f, 3, 1.0f);

    float widest = 0.0f;
    // Fourteen frames last about 0.233 s, just short of the 0.25 s punch, so the samples come from
    // the swing itself. The two frames after the loop carry it past its end.
    for (int frame = 0; frame < 14; ++frame)
    {
        runtime.Step(1.0f / 60.0f);
        widest = std::max(widest, std::abs(transform.GetLocalScale().X - start.X));
    }
    runtime.Step(1.0f / 60.0f, 2);

    EXPECT_GT(widest, 0.05f);
    // The first swing is the strongest and reaches at most the given strength; the small allowance
    // covers float rounding around 0.7.
    EXPECT_LE(widest, 0.1f + 1e-6f);
    EXPECT_TRUE(punch.IsComplete());
    ExpectExactly(transform.GetLocalScale(), start);

    // Completed early, a punch lands on its start as well.
    Tween early = PunchPosition(transform, Vector3(0.0f, 0.3f, 0.0f), 0.3f, 2, 1.0f);
    // Stops in the middle of a swing, so that completing has an offset to remove.
    runtime.Step(0.05f);
    early.Complete();
    ExpectExactly(transform.GetLocalPosition(), Vector3::Zero());
}

TEST(PunchOffsetsTests, SwingsShrinkAndElasticityLimitsTheSwingBack)
{
    const Vector3 s(1.0f, 2.0f, 0.0f);
    struct Case
    {
        int Vibrato;
        float Elasticity;
        std::vector<Vector3> Expected;
    };
    // A vibrato of n gives n + 1 swings between two zero offsets, each weaker by 1 / (n + 1). For
    // 3 the sizes are 1, 0.75, 0.5 and 0.25, with every second one pointing backwards. Elasticity
    // scales the backward swings, so 0 turns them into stops at the start position.
    const Case cases[] = {
        {0, 1.0f, {Vector3::Zero(), s, Vector3::Zero()}},
        {3, 1.0f, {Vector3::Zero(), s, s * -0.75f, s * 0.5f, s * -0.25f, Vector3::Zero()}},
        {3, 0.0f, {Vector3::Zero(), s, Vector3::Zero(), s * 0.5f, Vector3::Zero(), Vector3::Zero()}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "vibrato " << c.Vibrato << ", elasticity " << c.Elasticity);
        EXPECT_EQ(Detail::PunchOffsets(s, c.Vibrato, c.Elasticity), c.Expected);
    }
}

// The z angles of a rotation shake, frame by frame, with the runtime's random source seeded.
std::vector<float> ShakeAngles(std::uint32_t seed)
{
    // A runtime of its own for each call keeps two runs with the same seed free of shared state.
    Runtime runtime;
    // The seeded source is installed before the shake is created, so that the shake's draws come
    // from it.
    runtime.GetTweenManager().SetRandom(std::make_shared<Random>(seed));
    Transform& transform = runtime.GetSceneManager().CreateObject("wobble").GetTransform();
    transform.SetLocalEulerAngles(Vector3(0.0f, 0.0f, 40.0f));
    ShakeRotation(transform, Vector3(0.0f, 0.0f, 30.0f), 0.5f, 10, 90.0f, true);
    std::vector<float> angles;
    // The shake lasts 30 frames of 1/60 s; one more makes sure that the last recorded angle is the
    // resting one despite rounding.
    for (int frame = 0; frame < 31; ++frame)
    {
        runtime.Step(1.0f / 60.0f);
        const Vector3 euler = transform.GetLocalEulerAngles();
        EXPECT_NEAR(euler.X, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.Y, 0.0f, 1e-3f);
        // Around 40 degrees a strength of 30 keeps the angle between 10 and 70. It cannot wrap
        // past 0 or 360, so a plain difference is enough.
        EXPECT_LE(std::abs(euler.Z - 40.0f), 30.0f + 1e-3f);
        angles.push_back(euler.Z);
    }
    EXPECT_EQ(transform.GetLocalRotation(), Quaternion::Euler(0.0f, 0.0f, 40.0f));
    return angles;
}

TEST(ShakeTests, RotationShakeStaysOnItsAxisWithinStrengthAndReplaysFromItsSeed)
{
    const std::vector<float> first = ShakeAngles(7);
    EXPECT_EQ(first, ShakeAngles(7));
    // Without this check a shake that ignored its random source would pass as repeatable.
    EXPECT_NE(first, ShakeAngles(8));
    EXPECT_FLOAT_EQ(first.back(), 40.0f);
}

TEST_F(TransformTweenTest, RotationModesTurnDifferently)
{
    struct Case
    {
        ERotateMode Mode;
        float StartZ;
        float TargetZ;
        float HalfwayZ;  // after half the duration, linear
        float EndZ;
    };
    // Fast takes the short way: from 350 to 10 is 20 degrees through 360, so halfway is 0.
    // FastBeyond360 keeps the full turn: half of 540 is 270, and 540 ends at the same rotation as
    // 180. LocalAxisAdd treats the target as an amount to add: 90 + 22.5 halfway, 90 + 45 at the
    // end.
    const Case cases[] = {
        {ERotateMode::Fast, 350.0f, 10.0f, 0.0f, 10.0f},
        {ERotateMode::FastBeyond360, 0.0f, 540.0f, 270.0f, 180.0f},
        {ERotateMode::LocalAxisAdd, 90.0f, 45.0f, 112.5f, 135.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        // The previous case's tween has finished after its full second, so nothing else turns the
        // transform when the next start is set.
        transform.SetLocalEulerAngles(Vector3(0.0f, 0.0f, c.StartZ));
        DoRotate(transform, Vector3(0.0f, 0.0f, c.TargetZ), 1.0f, c.Mode).SetEase(EEase::Linear);
        runtime.Step(0.5f);
        EXPECT_EQ(transform.GetRotation(), Quaternion::RotationZ(c.HalfwayZ));
        runtime.Step(0.5f);
        EXPECT_EQ(transform.GetRotation(), Quaternion::RotationZ(c.EndZ));
    }
}

TEST_F(TransformTweenTest, PathsRunAtConstantSpeedFromWhereTheyStart)
{
    transform.SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
    // The current position is the first point of the path. The legs are 10 and 5 long, so 15 units
    // in 1.5 s make 10 units per second, and the corner is reached at 1.0 s rather than at half
    // time.
    DoLocalPath(transform, {Vector3(10.0f, 0.0f, 0.0f), Vector3(10.0f, 5.0f, 0.0f)}, 1.5f)
        .SetEase(EEase::Linear);
    runtime.Step(0.5f);
    EXPECT_EQ(transform.GetLocalPosition(), Vector3(5.0f, 0.0f, 0.0f));
    runtime.Step(0.5f);
    EXPECT_EQ(transform.GetLocalPosition(), Vector3(10.0f, 0.0f, 0.0f));
    runtime.Step(0.5f);
    ExpectExactly(transform.GetLocalPosition(), Vector3(10.0f, 5.0f, 0.0f));

    // A symmetric curve is halfway along at its middle point, which it passes through.
    transform.SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    DoPath(transform, {Vector3(1.0f, 1.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f)}, 1.0f, EPathType::CatmullRom)
        .SetEase(EEase::Linear);
    runtime.Step(0.5f);
    EXPECT_NEAR(transform.GetPosition().X, 1.0f, 1e-4f);
    EXPECT_NEAR(transform.GetPosition().Y, 1.0f, 1e-4f);
    runtime.Step(0.5f);
    // The curve's end must be the last waypoint itself, not a nearby sample.
    ExpectExactly(transform.GetPosition(), Vector3(2.0f, 0.0f, 0.0f));
}

TEST_F(TransformTweenTest, TransformTweensTargetTheObjectAndDieWithIt)
{
    // Held past the end of the frame that releases the destroyed objects.
    const auto label = object.CreateChild("label").shared_from_this();
    Transform& child = label->GetTransform();
    Tween move = DoMove(transform, Vector3(4.0f, 0.0f, 0.0f), 1.0f);
    Tween scale = DoScale(transform, 0.5f, 1.0f);
    Tween childMove = DoLocalMoveY(child, -100.0f, 1.0f).SetEase(EEase::InBack);
    runtime.Step(0.5f);

    // The move and the scale count as tweens of the object although they were given its transform.
    // The child's tween targets another object and is left running.
    EXPECT_EQ(KillTweensOf(object), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(childMove.IsActive());
    // The eased progress is below zero at this point, and multiplied by the end value of -100 it
    // gives a positive height.
    EXPECT_GT(child.GetLocalPosition().Y, 0.0f);  // in-back first backs away

    const float reached = child.GetLocalPosition().Y;
    // Destroying the parent takes the child along, and with it the tween on the child's transform.
    Destroy(object);
    runtime.Step(0.25f);
    EXPECT_FALSE(childMove.IsActive());
    EXPECT_FALSE(childMove.IsComplete());
    // The tween ends before it writes again, so the last position stays even though the frame had
    // time to move it.
    EXPECT_EQ(child.GetLocalPosition().Y, reached);
}

}  // namespace
}  // namespace Engine::Tweens
