/*
 * Pins the rounding, threshold and orientation rules of the math types, so that a change to one of
 * them shows up as a failed case. The integer conversions run through a table with one expected
 * value per function, while the vector, quaternion and shape tests check single expressions.
 * ExpectNear compares component by component where trigonometry or a square root leaves rounding
 * error; EXPECT_EQ on vectors goes through their own operator==, which already forgives very small
 * distances. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine
{
namespace
{

// The tolerance is absolute and applies to each component. Its default is ten times the 1e-5
// distance that the vectors' operator== accepts, so products of sines and cosines pass here where
// EXPECT_EQ might refuse them.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

struct IntCase
{
    float Value;
    int Round;
    int Floor;
    int Ceil;
    int Truncate;
};

TEST(MathfTest, FloatToIntConversions)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int maxInt = std::numeric_limits<int>::max();
    const int minInt = std::numeric_limits<int>::min();
    // Halves go to the even neighbour: 1.5 and 2.5 both round to 2, and 3.5 to 4. Floor and
    // truncate differ only below zero, where -2.6 floors to -3 but truncates to -2. Values beyond
    // the int range stop at its ends and NaN gives 0; a plain cast would be undefined behaviour
    // for these.
    const IntCase cases[] = {
        {0.5f, 0, 0, 1, 0},
        {1.5f, 2, 1, 2, 1},
        {2.5f, 2, 2, 3, 2},
        {3.5f, 4, 3, 4, 3},
        {-0.5f, 0, -1, 0, 0},
        {-1.5f, -2, -2, -1, -1},
        {-2.5f, -2, -3, -2, -2},
        {2.4f, 2, 2, 3, 2},
        {2.6f, 3, 2, 3, 2},
        {-2.6f, -3, -3, -2, -2},
        {7.0f, 7, 7, 7, 7},
        {3e9f, maxInt, maxInt, maxInt, maxInt},
        {-3e9f, minInt, minInt, minInt, minInt},
        {nan, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(Mathf::RoundToInt(c.Value), c.Round);
        EXPECT_EQ(Mathf::FloorToInt(c.Value), c.Floor);
        EXPECT_EQ(Mathf::CeilToInt(c.Value), c.Ceil);
        EXPECT_EQ(Mathf::TruncateToInt(c.Value), c.Truncate);
    }
    EXPECT_EQ(Mathf::Round(-2.5f), -2.0f);
    EXPECT_EQ(Mathf::Round(4.5f), 4.0f);
}

TEST(MathfTest, ConstantsClampAndLerp)
{
    // Epsilon is the smallest denormal, not the spacing of floats near 1, so adding it to 1.0f
    // changes nothing.
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_LT(Mathf::Epsilon, std::numeric_limits<float>::min());
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg, 57.29578f);

    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    // The factor is held to 0..1: a factor of 3 answers the end value 4 instead of running on to
    // 8.
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
}

TEST(VectorTest, NormaliseAndEqualityThresholds)
{
    // A vector of length 1e-5 is too short to have a direction and gives zero, while one of 2e-5
    // becomes a full unit vector.
    EXPECT_EQ(Vector3(1e-5f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
    ExpectNear(Vector3(2e-5f, 0.0f, 0.0f).Normalized(), {1.0f, 0.0f, 0.0f});
    ExpectNear(Vector3(3.0f, 0.0f, 4.0f).Normalized(), {0.6f, 0.0f, 0.8f});
    // Compares the squared length exactly, so handing back the tiny vector unchanged would fail.
    EXPECT_EQ(Vector2(0.0f, 1e-5f).Normalized().SqrMagnitude(), 0.0f);
    EXPECT_NEAR(Vector2(0.0f, 3.0f).Normalized().Y, 1.0f, 1e-6f);

    // Equal below a squared distance of 1e-10, that is a distance of 1e-5.
    EXPECT_TRUE(Vector3(1.0f, 2.0f, 3.0f) == Vector3(1.0f + 5e-6f, 2.0f, 3.0f));
    // 2e-5 squared is 4e-10, above the limit. Floats near 1 lie about 1.2e-7 apart, so the small
    // offset survives the addition.
    EXPECT_FALSE(Vector3(1.0f, 2.0f, 3.0f) == Vector3(1.0f + 2e-5f, 2.0f, 3.0f));
    EXPECT_TRUE(Vector2(0.0f, 0.0f) == Vector2(9e-6f, 0.0f));
    EXPECT_FALSE(Vector2(0.0f, 0.0f) == Vector2(1.1e-5f, 0.0f));
}

TEST(VectorTest, MoveTowardsInThePlane)
{
    const Vector2 start{0.0f, 0.0f};
    const Vector2 target{3.0f, 4.0f};
    // The target is 5 away, so a step of 1 covers a fifth of (3, 4). A step as long as the
    // distance or longer stops on the target.
    EXPECT_EQ(Vector2::MoveTowards(start, target, 1.0f), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2::MoveTowards(start, target, 5.0f), target);
    EXPECT_EQ(Vector2::MoveTowards(start, target, 50.0f), target);
    // A negative step moves away from the target. Standing on the target there is no direction to
    // leave in, so the point stays.
    EXPECT_EQ(Vector2::MoveTowards(start, target, -1.0f), Vector2(-0.6f, -0.8f));
    EXPECT_EQ(Vector2::MoveTowards(target, target, -1.0f), target);
    EXPECT_FLOAT_EQ(Vector3::Distance({0.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 12.0f}), 13.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance(Vector3(0.0f, 0.0f, 0.0f).XY(), Vector3(3.0f, 4.0f, 12.0f).XY()), 5.0f);
}

TEST(QuaternionTest, EulerAnglesRoundTripAndRotateVectors)
{
    // Each x lies within 90 degrees of level and each angle is given in 0 to 360, because the
    // read-back must match the same triple and not just an equal rotation: 350 has to return as
    // 350, not as -10.
    const Vector3 angles[] = {{0.0f, 0.0f, 0.0f},     {30.0f, 45.0f, 60.0f}, {10.0f, 200.0f, 300.0f},
                              {350.0f, 10.0f, 90.0f}, {0.0f, 0.0f, 270.0f},  {80.0f, 120.0f, 15.0f}};
    for (const auto& a : angles)
    {
        SCOPED_TRACE(testing::Message() << a.X << "," << a.Y << "," << a.Z);
        ExpectNear(Quaternion::Euler(a).EulerAngles(), a, 2e-3f);
    }
    // Straight up (x = 90): y and z turn about one axis and z reads 0, but the rotation is the same.
    const Quaternion gimbal = Quaternion::Euler(90.0f, 30.0f, 20.0f);
    EXPECT_NEAR(gimbal.EulerAngles().Z, 0.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::Euler(gimbal.EulerAngles()) == gimbal);

    // These three fix the sense of rotation: a positive quarter turn takes x to y about z, y to z
    // about x, and z to x about y.
    ExpectNear(Quaternion::RotationZ(90.0f) * Vector3(1.0f, 0.0f, 0.0f), {0.0f, 1.0f, 0.0f});
    ExpectNear(Quaternion::Euler(90.0f, 0.0f, 0.0f) * Vector3(0.0f, 1.0f, 0.0f), {0.0f, 0.0f, 1.0f});
    ExpectNear(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3(0.0f, 0.0f, 1.0f), {1.0f, 0.0f, 0.0f});
    // Euler angles apply z first, then x, then y.
    const Vector3 v{1.0f, 2.0f, 3.0f};
    ExpectNear(Quaternion::Euler(20.0f, 30.0f, 40.0f) * v,
               Quaternion::Euler(0.0f, 30.0f, 0.0f) *
                   (Quaternion::Euler(20.0f, 0.0f, 0.0f) * (Quaternion::Euler(0.0f, 0.0f, 40.0f) * v)));
}

TEST(QuaternionTest, CompositionInverseAndEquality)
{
    const Quaternion a = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    const Quaternion b = Quaternion::RotationZ(45.0f);
    const Vector3 v{1.0f, -2.0f, 0.5f};
    // In a product the right factor acts first, so a * b turns by b and then by a.
    ExpectNear((a * b) * v, a * (b * v));
    ExpectNear(a.Inverse() * (a * v), v);
    EXPECT_TRUE(a * a.Inverse() == Quaternion::Identity());
    // Negating all four components describes the same rotation, and equality has to treat it so.
    EXPECT_TRUE(Quaternion(-a.X, -a.Y, -a.Z, -a.W) == a);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(Quaternion::RotationZ(90.0f) * Quaternion::RotationZ(90.0f) == Quaternion::RotationZ(180.0f));
    // A zero quaternion has no length to divide by; Normalized answers the identity instead.
    EXPECT_TRUE(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).Normalized() == Quaternion::Identity());
}

TEST(ShapesTest, BoundsRectAndColor)
{
    // The arguments are the centre and the full size, so the extents are half of it: centre (1, 2)
    // less (1, 2) puts the minimum at the origin.
    Bounds box({1.0f, 2.0f, 0.0f}, {2.0f, 4.0f, 0.0f});
    EXPECT_EQ(box.Extents, Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(box.Size(), Vector3(2.0f, 4.0f, 0.0f));
    EXPECT_EQ(box.Min(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(box.Max(), Vector3(2.0f, 4.0f, 0.0f));
    EXPECT_TRUE(box.Contains({2.0f, 4.0f, 0.0f}));
    EXPECT_FALSE(box.Contains({2.1f, 4.0f, 0.0f}));
    // Only the sides that the point lies beyond move: x reaches down to -2 and z up to 1, while y
    // = 1 is already within 0 to 4.
    box.Encapsulate(Vector3(-2.0f, 1.0f, 1.0f));
    EXPECT_EQ(box.Min(), Vector3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(box.Max(), Vector3(2.0f, 4.0f, 1.0f));
    // The second box runs from (4, 4, -1) to (6, 6, 1), which lifts the maximum x and y to 6.
    box.Encapsulate(Bounds({5.0f, 5.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(box.Max(), Vector3(6.0f, 6.0f, 1.0f));

    // Half-open: the minimum edges are inside, the maximum edges are not.
    const Rect rect(1.0f, 2.0f, 3.0f, 4.0f);
    // Position (1, 2) with size (3, 4) covers x from 1 to 4 and y from 2 to 6.
    EXPECT_TRUE(rect.Contains({1.0f, 2.0f}));
    EXPECT_TRUE(rect.Contains({3.99f, 5.99f}));
    EXPECT_FALSE(rect.Contains({4.0f, 3.0f}));
    EXPECT_FALSE(rect.Contains({2.0f, 6.0f}));
    EXPECT_FALSE(rect.Contains({0.99f, 3.0f}));
    EXPECT_EQ(rect.Center(), Vector2(2.5f, 4.0f));
    // A negative width is not turned round, so such a rectangle contains nothing here.
    EXPECT_FALSE(Rect(0.0f, 0.0f, -1.0f, 1.0f).Contains({-0.5f, 0.5f}));

    const Color red(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(red.A, 1.0f);
    EXPECT_EQ(red.WithAlpha(0.25f), Color(1.0f, 0.0f, 0.0f, 0.25f));
}

}  // namespace
}  // namespace Engine
