/*
 * Checks that splines are measured and sampled by distance along the curve, and that a container
 * applies its object's transform only to world positions. The first test runs a table of straight
 * or degenerate inputs with lengths that can be worked out by hand. The second bounds a curved
 * case, and the third covers several splines on one scaled and moved object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Runtime.h"
#include "engine/animation/SplineContainer.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneManager.h"

namespace Engine::Animation
{
namespace
{

// Compares each axis by itself; the default tolerance leaves room for lengths that are
// approximated numerically.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

TEST(SplineTest, LengthAndPositionsFollowTheArcLength)
{
    struct Case
    {
        const char* Name;
        std::vector<Vector3> Points;
        float Length;
        float T;
        Vector3 Expected;
    };
    // Points without a third number lie at Z 0. A parameter outside 0 to 1 gives the nearest end,
    // and a spline of one point or none has length 0 but must still return a position.
    const Case cases[] = {
        {"even line", {{0, 0}, {1, 0}, {2, 0}}, 2.0f, 0.25f, {0.5f, 0}},
        // Halfway along is halfway in distance, not at the middle point.
        {"uneven line", {{0, 0}, {1, 0}, {3, 0}}, 3.0f, 0.5f, {1.5f, 0}},
        {"two points", {{0, 0, 0}, {0, 0, 4}}, 4.0f, 0.75f, {0, 0, 3}},
        {"clamped past the end", {{0, 0}, {2, 0}}, 2.0f, 1.5f, {2, 0}},
        {"clamped before the start", {{0, 0}, {2, 0}}, 2.0f, -1.0f, {0, 0}},
        {"single point", {{5, 6}}, 0.0f, 0.5f, {5, 6}},
        {"no points", {}, 0.0f, 0.5f, {0, 0}},
    };
    for (const Case& c : cases)
    {
        // Adds the case's name to a failure message, since all cases share the same lines.
        SCOPED_TRACE(c.Name);
        Spline spline(c.Points);
        EXPECT_NEAR(spline.GetLength(), c.Length, 1e-3f);
        ExpectNear(spline.EvaluatePosition(c.T), c.Expected);
    }
}

TEST(SplineTest, CurvePassesThroughItsPointsAtTheirArcLength)
{
    Spline corner({{0, 0}, {2, 0}, {2, 2}});
    // Smoothing the corner makes the curve differ from the 4 units of the polyline.
    EXPECT_GT(corner.GetLength(), 4.0f);
    // Together the bounds allow a modest bulge at the corner but no large overshoot.
    EXPECT_LT(corner.GetLength(), 4.5f);
    // The curve is symmetric about the corner, so the corner lies halfway along it.
    ExpectNear(corner.EvaluatePosition(0.5f), {2, 0});
    ExpectNear(corner.EvaluatePosition(1.0f), {2, 2});
}

TEST(SplineTest, ContainerEvaluatesInLocalAndWorldSpace)
{
    Runtime runtime;
    auto& object = runtime.GetSceneManager().CreateObject("path");
    object.GetTransform().SetPosition({10, 5, 0});
    object.GetTransform().SetLocalScale({2, 2, 1});
    auto& container = object.AddComponent<SplineContainer>();
    container.AddSpline(Spline({{0, 0}, {1, 0}}));
    container.AddSpline(Spline({{0, 0}, {0, 3}}));

    // The length stays in local units: 3, not 6, although the object is scaled by 2.
    EXPECT_FLOAT_EQ(container.GetLength(1), 3.0f);
    ExpectNear(container.EvaluatePosition(1, 0.5f), {0, 1.5f});
    // The local point (0, 1.5) is scaled by 2 to (0, 3) and then moved by (10, 5), which gives
    // (10, 8).
    ExpectNear(container.EvaluateWorldPosition(1, 0.5f), {10, 8, 0});
    // Two splines were added, so the valid indexes are 0 and 1.
    EXPECT_THROW(container.GetLength(2), ArgumentOutOfRangeException);
    EXPECT_THROW(container.EvaluatePosition(-1, 0.0f), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Engine::Animation
