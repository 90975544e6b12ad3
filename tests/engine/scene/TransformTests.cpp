/*
 * Checks how scene transforms combine along a parent chain and how they report changes. The
 * fixture builds a runtime with a parent and its child; the tests place them and read world values
 * back through the same transforms. Expected numbers are worked by hand, so a swapped order of
 * scale, rotation and position shows up as a wrong coordinate.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/SceneTestSupport.h"

namespace Engine
{
namespace
{

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-4f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4f);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-4f);
}

class TransformTest : public ::testing::Test
{
protected:
    Runtime runtime;
    // Members initialise in the order of declaration, and each one here is obtained from the one
    // before it, so reordering them would use an object that does not exist yet.
    SceneManager& scenes = runtime.GetSceneManager();
    Transform& parent = scenes.CreateObject("parent").GetTransform();
    Transform& child = parent.GetSceneObject().CreateChild("child").GetTransform();
};

TEST_F(TransformTest, LocalToWorldAndBack)
{
    parent.SetPosition({10.0f, 5.0f, -3.0f});
    ExpectNear(parent.TransformPoint({0.0f, 2.0f, 0.0f}), {10.0f, 7.0f, -3.0f});

    // Scale, then rotation, then position apply.
    parent.SetLocalScale({2.0f, -1.0f, 1.0f});
    parent.SetLocalRotation(Quaternion::RotationZ(90.0f));
    // (1, 0, 0) scales to (2, 0, 0), turns by 90 degrees to (0, 2, 0) and moves to (10, 7, -3).
    // The next point scales to (0, -1, 0) and turns to (1, 0, 0).
    ExpectNear(parent.TransformPoint({1.0f, 0.0f, 0.0f}), {10.0f, 7.0f, -3.0f});
    ExpectNear(parent.TransformPoint({0.0f, 1.0f, 0.0f}), {11.0f, 5.0f, -3.0f});
    ExpectNear(parent.InverseTransformPoint({11.0f, 5.0f, -3.0f}), {0.0f, 1.0f, 0.0f});

    child.SetLocalPosition({1.0f, 1.0f, 0.0f});
    child.SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    // The local (1, 1, 0) becomes (2, -1, 0), then (1, 2, 0), then (11, 7, -3) through the parent.
    ExpectNear(child.GetPosition(), {11.0f, 7.0f, -3.0f});
    EXPECT_NEAR(child.GetEulerAngles().Z, 120.0f, 1e-3f);
    const Vector3 point{0.5f, -2.0f, 4.0f};
    ExpectNear(child.InverseTransformPoint(child.TransformPoint(point)), point);

    child.SetPosition({0.0f, 0.0f, 0.0f});
    ExpectNear(child.GetPosition(), {0.0f, 0.0f, 0.0f});
    child.SetRotation(Quaternion::RotationZ(10.0f));
    EXPECT_NEAR(child.GetEulerAngles().Z, 10.0f, 1e-3f);
    // The parent is turned by 90, so world 10 means local -80, which reads back as 280.
    EXPECT_NEAR(child.GetLocalEulerAngles().Z, 280.0f, 1e-3f);
    ExpectNear(child.GetLossyScale(), {2.0f, -1.0f, 1.0f});

    child.Rotate({0.0f, 0.0f, 15.0f});
    EXPECT_NEAR(child.GetEulerAngles().Z, 25.0f, 1e-3f);
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues)
{
    parent.SetPosition({10.0f, 5.0f, 1.0f});
    parent.SetLocalRotation(Quaternion::RotationZ(90.0f));
    parent.SetLocalScale({2.0f, 2.0f, 1.0f});
    Transform& mover = scenes.CreateObject("mover").GetTransform();
    mover.SetPosition({3.0f, 4.0f, 0.0f});
    mover.SetRotation(Quaternion::RotationZ(45.0f));
    mover.SetLocalScale({-1.0f, 1.0f, 1.0f});

    mover.SetParent(&parent);
    ExpectNear(mover.GetPosition(), {3.0f, 4.0f, 0.0f});
    EXPECT_NEAR(mover.GetEulerAngles().Z, 45.0f, 1e-3f);
    ExpectNear(mover.GetLossyScale(), {-1.0f, 1.0f, 1.0f});
    // Keeping the world scale means dividing by the parent's 2, also on the mirrored X axis: -1 /
    // 2 = -0.5.
    ExpectNear(mover.GetLocalScale(), {-0.5f, 0.5f, 1.0f});

    // Back to a root keeping the world placement, then under the parent keeping the local values.
    mover.SetParent(nullptr);
    ExpectNear(mover.GetLocalPosition(), {3.0f, 4.0f, 0.0f});
    ExpectNear(mover.GetLocalScale(), {-1.0f, 1.0f, 1.0f});
    mover.SetParent(&parent, false);
    ExpectNear(mover.GetLocalPosition(), {3.0f, 4.0f, 0.0f});
    // The same local values now mean another place: (3, 4, 0) scales to (6, 8, 0), turns to (-8,
    // 6, 0) and lands at (2, 11, 1).
    ExpectNear(mover.GetPosition(), parent.TransformPoint({3.0f, 4.0f, 0.0f}));
    EXPECT_EQ(mover.GetParent(), &parent);
}

TEST_F(TransformTest, HasChangedIsSetOnChangesAndResetOnlyByTheCaller)
{
    Transform& grandchild = child.GetSceneObject().CreateChild("grandchild").GetTransform();
    // A transform starts out marked as changed, so the flags have to be cleared before a later
    // change can be observed.
    EXPECT_TRUE(grandchild.HasChanged());
    for (Transform* t : {&parent, &child, &grandchild})
    {
        t->SetHasChanged(false);
    }
    runtime.Step(0.1f);
    EXPECT_FALSE(parent.HasChanged());

    child.SetLocalScale({2.0f, 2.0f, 2.0f});
    // A change marks the transform and its descendants, not its ancestors.
    EXPECT_FALSE(parent.HasChanged());
    EXPECT_TRUE(child.HasChanged());
    EXPECT_TRUE(grandchild.HasChanged());
    runtime.Step(0.1f);
    EXPECT_TRUE(grandchild.HasChanged());

    grandchild.SetHasChanged(false);
    parent.SetPosition({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(grandchild.HasChanged());

    grandchild.SetHasChanged(false);
    grandchild.SetParent(&parent, false);
    EXPECT_TRUE(grandchild.HasChanged());
}

}  // namespace
}  // namespace Engine
