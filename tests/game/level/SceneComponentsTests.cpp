/*
 * Runs small level components on real scene objects and compares the positions, track times and
 * names they leave with values worked out by hand. The shared fixture owns a headless runtime and
 * a random source with known answers, and frames pass only when a test calls Step. Some components
 * act on their own, while the aligner and the distribute helper wait for an explicit call. The
 * skeleton and the attached object are switched off, configured and switched on again, so they
 * start with their settings in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/SkeletonComponent.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/common/TypeModule.h"
#include "game/level/DepthAlignComponent.h"
#include "game/level/EllipsePathRotationController.h"
#include "game/level/PositionDistributeHelper.h"
#include "game/level/SkeletonAligner.h"
#include "game/level/SkeletonAnimationRandomTime.h"
#include "game/level/TransformPositionAttachment.h"
#include "tests/support/HeadlessRuntime.h"

namespace Quorvane::Testing
{
namespace
{

using Services::DepthAlignComponent;
using Services::DepthAlignLayer;

constexpr float Near = 1e-4f;

void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected)
{
    EXPECT_NEAR(actual.X, expected.X, Near);
    EXPECT_NEAR(actual.Y, expected.Y, Near);
    EXPECT_NEAR(actual.Z, expected.Z, Near);
}

// A random source that answers the middle of every float range and keeps the ranges asked.
class MiddleRandom final : public Engine::IRandom
{
public:
    // One (min, max) pair per float draw, in call order; integer draws are not recorded.
    std::vector<std::pair<float, float>> Asked;

    float Range(float min, float max) override
    {
        Asked.emplace_back(min, max);
        return (min + max) / 2.0f;
    }
    int Range(int min, int) override { return min; }
    std::uint32_t NextUInt32() override { return 0u; }
};

// Level objects in a scene stepped by frames of 1/60 s, with a random source on the runtime.
class SceneComponentsTest : public ::testing::Test
{
protected:
    SceneComponentsTest() { _bed.Runtime.GetServices().Set<Engine::IRandom>(&_random); }
    // _random is declared after _bed and so is destroyed before it. Clearing the entry keeps the
    // runtime from holding a pointer to a dead object while it shuts down.
    ~SceneComponentsTest() override { _bed.Runtime.GetServices().Set<Engine::IRandom>(nullptr); }

    Engine::SceneObject& Object(const std::string& name, const Engine::Vector3& position = {})
    {
        Engine::SceneObject& object = _bed.Runtime.GetSceneManager().CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }

    // A held skeleton whose 2 s "idle" starts as `startingAnimation` says (none when empty), with
    // the random start time beside it.
    Engine::Animation::SkeletonAnimation& Bird(const std::string& startingAnimation)
    {
        auto data = std::make_shared<Engine::Animation::SkeletonData>();
        data->Animations.push_back({"idle", 2.0f, {}});
        Engine::SceneObject& bird = Object("Bird");
        // Off during the setup, so that the data, animation name and time scale are in place when
        // SetActive(true) starts both components.
        bird.SetActive(false);
        auto& skeleton = bird.AddComponent<Engine::Animation::SkeletonAnimation>();
        skeleton.SetSkeletonData(data);
        skeleton.SetAnimationName(startingAnimation);
        skeleton.SetLoop(true);
        // A time scale of zero keeps the track from advancing, so a test reads back the start time
        // itself, without a frame added.
        skeleton.SetTimeScale(0.0f);
        bird.AddComponent<Services::SkeletonAnimationRandomTime>();
        bird.SetActive(true);
        return skeleton;
    }

    Engine::Testing::HeadlessRuntime _bed{Common::TypeModuleName, 1.0f / 60.0f};
    MiddleRandom _random;
};

TEST_F(SceneComponentsTest, DepthFollowsTheHeightAtOnceAndAMoveInTheSameFrame)
{
    // Depth here is height plus 10, so 3 gives 13. It is checked before any Step: adding the
    // component must already align the object.
    Engine::SceneObject& tree = Object("Tree", {4.0f, 3.0f, 0.0f});
    tree.AddComponent<DepthAlignComponent>();
    ExpectNear(tree.GetTransform().GetPosition(), {4.0f, 3.0f, 13.0f});

    tree.GetTransform().SetPosition({4.0f, 2.0f, 13.0f});
    _bed.Step();
    ExpectNear(tree.GetTransform().GetPosition(), {4.0f, 2.0f, 12.0f});
}

TEST_F(SceneComponentsTest, AHigherLayerOfAStillObjectBringsItNearerTheNextFrame)
{
    Engine::SceneObject& stall = Object("Stall", {0.0f, 3.0f, 0.0f});
    auto& align = stall.AddComponent<DepthAlignComponent>();
    _bed.Step(2);
    ASSERT_NEAR(stall.GetTransform().GetPosition().Z, 13.0f, Near);

    // A plain field write that moves nothing: the height is still 3, and Layer5 takes 10 off the
    // depth, from 13 to 3. Reacting to movement alone would miss it.
    align.Layer = DepthAlignLayer::Layer5;
    _bed.Step();
    EXPECT_NEAR(stall.GetTransform().GetPosition().Z, 3.0f, Near);
}

TEST_F(SceneComponentsTest, EllipseTargetsStartEvenlySpreadAndTurnWithTheirObject)
{
    const Engine::Vector3 centre{1.0f, 1.0f, 4.0f};
    Engine::SceneObject& wheel = Object("Wheel", centre);
    std::vector<Engine::SceneObject*> seats{&Object("Seat0"), &Object("Seat1"), &Object("Seat2")};
    auto& controller = wheel.AddComponent<Services::EllipsePathRotationController>();
    for (Engine::SceneObject* seat : seats)
    {
        controller.TargetTransforms.emplace_back(seat);
    }
    // The expected place for an angle on an ellipse with half axes 2 along X and 1 along Y. Seat 1
    // starts at 120 degrees, which is about (0, 1.866, 4).
    const auto onEllipse = [&centre](float degrees)
    {
        const float angle = degrees * Engine::Mathf::Deg2Rad;
        return centre + Engine::Vector3(2.0f * std::cos(angle), std::sin(angle), 0.0f);
    };

    _bed.Step();
    for (std::size_t i = 0; i < seats.size(); ++i)
    {
        SCOPED_TRACE("seat " + std::to_string(i));
        ExpectNear(seats[i]->GetTransform().GetPosition(), onEllipse(120.0f * static_cast<float>(i)));
    }

    // The turn is added to each seat's angle; the ellipse itself does not tilt. Seat 0 goes from
    // (3, 1, 4) to (1, 2, 4), whereas a tilted ellipse would carry it to (1, 3, 4).
    wheel.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    _bed.Step();
    for (std::size_t i = 0; i < seats.size(); ++i)
    {
        SCOPED_TRACE("seat " + std::to_string(i));
        ExpectNear(seats[i]->GetTransform().GetPosition(), onEllipse(120.0f * static_cast<float>(i) + 90.0f));
    }

    // The wheel's change flag stays set, so a seat pushed away is put back although nothing moved.
    seats[0]->GetTransform().SetPosition({9.0f, 9.0f, 9.0f});
    _bed.Step();
    ExpectNear(seats[0]->GetTransform().GetPosition(), onEllipse(90.0f));
}

TEST_F(SceneComponentsTest, AnAttachedObjectKeepsItsPlaceInTheTargetsSpace)
{
    Engine::SceneObject& cart = Object("Cart", {2.0f, 0.0f, 0.0f});
    Engine::SceneObject& load = Object("Load", {3.0f, 1.0f, 0.0f});
    load.SetActive(false);
    load.AddComponent<Services::TransformPositionAttachment>().TargetTransform = &cart;
    // The load has to be switched on before the cart moves: its offset (1, 1) is measured from the
    // cart at (2, 0). Measured from (5, 5), it would be a different one.
    load.SetActive(true);

    cart.GetTransform().SetPosition({5.0f, 5.0f, 0.0f});
    cart.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    _bed.Step();
    // (1, 1) in the cart's space, turned a quarter: (-1, 1) from the cart.
    ExpectNear(load.GetTransform().GetPosition(), {4.0f, 6.0f, 0.0f});
}

TEST_F(SceneComponentsTest, TheStartTimeOfTrackZeroIsDrawnWithinItsAnimation)
{
    Engine::Animation::SkeletonAnimation& skeleton = Bird("idle");

    _bed.Step();
    // Exactly one draw, from 0 to the 2 s length of "idle"; the middle, 1.0, is what the track
    // must show.
    ASSERT_EQ(_random.Asked.size(), 1u);
    EXPECT_EQ(_random.Asked[0], std::make_pair(0.0f, 2.0f));
    EXPECT_FLOAT_EQ(skeleton.GetAnimationState()->GetCurrent(0)->GetTrackTime(), 1.0f);
}

// A skeleton without a starting animation has nothing on track 0: the object is left alone.
TEST_F(SceneComponentsTest, ASkeletonWithNothingOnTrackZeroIsLeftAlone)
{
    // Opened before the objects exist, so an error logged while they are created or activated
    // counts as well.
    Engine::ScopedLogCapture capture;
    Engine::Animation::SkeletonAnimation& skeleton = Bird("");
    Object("Stone").AddComponent<Services::SkeletonAnimationRandomTime>();
    _bed.Step();

    EXPECT_EQ(capture->Count(Engine::ELogLevel::Error), 0);
    EXPECT_TRUE(_random.Asked.empty());
    EXPECT_EQ(skeleton.GetAnimationState()->GetCurrent(0), nullptr);
}

TEST_F(SceneComponentsTest, TheAlignerSpreadsTheActiveItemsOverEqualSharesOfThePath)
{
    Engine::SceneObject& row = Object("Row");
    Engine::SceneObject& path = row.CreateChild("Path");
    path.CreateChild("From").GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // An inactive point must not bend the path. Without it the path is a straight 10 units; with
    // it the items would leave y = 0.
    Engine::SceneObject& detour = path.CreateChild("Detour");
    detour.GetTransform().SetLocalPosition({5.0f, 7.0f, 0.0f});
    detour.SetActive(false);
    path.CreateChild("To").GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    Engine::SceneObject& content = row.CreateChild("Content");
    std::vector<Engine::SceneObject*> items;
    for (const char* name : {"a", "b", "c", "d"})
    {
        items.push_back(&content.CreateChild(name));
    }
    // An inactive item takes no share and keeps its name. Counted in, it would make five shares of
    // 2 instead of four of 2.5.
    Engine::SceneObject& hidden = content.CreateChild("hidden");
    hidden.SetActive(false);
    auto& aligner = row.AddComponent<Services::SkeletonAligner>();
    aligner.PathContainer = &path;
    aligner.ContentContainer = &content;

    _bed.Step();
    ExpectNear(items[0]->GetTransform().GetLocalPosition(), {});
    aligner.Align();

    // Each item sits in the middle of its share, at (k + 0.5) * 10 / 4, so k = 1 gives 3.75.
    const std::vector<float> expected{1.25f, 3.75f, 6.25f, 8.75f};
    for (std::size_t k = 0; k < items.size(); ++k)
    {
        ExpectNear(items[k]->GetTransform().GetLocalPosition(), {expected[k], 0.0f, 0.0f});
        EXPECT_EQ(items[k]->GetName(), "00" + std::to_string(k) + "_Item");
    }
    EXPECT_EQ(hidden.GetName(), "hidden");
}

TEST_F(SceneComponentsTest, TheDistributeHelperStepsEveryChildFromTheOffsetWhenAsked)
{
    Engine::SceneObject& fence = Object("Fence");
    std::vector<Engine::SceneObject*> posts{&fence.CreateChild("0"), &fence.CreateChild("1"),
                                            &fence.CreateChild("2")};
    // Unlike the aligner, the helper counts inactive children: this post still takes its step, so
    // the next one lands at (1, 4, 0) and not (1, 2, 0).
    posts[1]->SetActive(false);
    auto& helper = fence.AddComponent<Services::PositionDistributeHelper>();
    helper.Offset = {1.0f, 0.0f, 0.0f};
    helper.Step = {0.0f, 2.0f, 0.0f};

    _bed.Step();
    ExpectNear(posts[2]->GetTransform().GetLocalPosition(), {});
    helper.Distribute();

    // Child i belongs at Offset + i * Step, so the first child gets the bare offset.
    for (std::size_t i = 0; i < posts.size(); ++i)
    {
        ExpectNear(posts[i]->GetTransform().GetLocalPosition(), {1.0f, 2.0f * static_cast<float>(i), 0.0f});
    }
}

}  // namespace
}  // namespace Quorvane::Testing
