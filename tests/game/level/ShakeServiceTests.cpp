/*
 * Drives the shake service frame by frame and checks the offsets it plays, its state and the
 * transform it leaves behind. The scripted random source decides which sequences are used for X,
 * rotation and Y, so a test can read the same entries from the service's tables. Shake returns a
 * task that progresses as frames are stepped, and the service runs one shake at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/common/TypeModule.h"
#include "game/level/ShakeService.h"
#include "tests/support/HeadlessRuntime.h"

namespace Quorvane::Testing
{
namespace
{

using Services::ShakeService;

// Answers the indices it was given, in order, and keeps the ranges it was asked for.
class ScriptedRandom final : public Engine::IRandom
{
public:
    float Range(float min, float /*max*/) override { return min; }
    int Range(int min, int max) override
    {
        Asked.push_back({min, max});
        // When the answers run out the result is min, so tests that do not care which sequence
        // plays leave the queue empty.
        const int next = Answers.empty() ? min : Answers.front();
        if (!Answers.empty())
        {
            Answers.pop_front();
        }
        return next;
    }
    std::uint32_t NextUInt32() override { return 0; }

    std::deque<int> Answers;
    std::vector<std::vector<int>> Asked;
};

// The shake service in a scope of its own, shaking a camera-like object at (1, 2, -10); frames of
// 0.1 s, so a shake of 0.6 s plays one offset per frame.
class ShakeServiceTest : public ::testing::Test
{
protected:
    ShakeServiceTest()
    {
        _target.GetTransform().SetPosition({1.0f, 2.0f, -10.0f});
        Engine::DI::ContainerBuilder builder;
        builder.RegisterInstance(_random).As<Engine::IRandom>();
        ShakeService::Install(builder);
        _scope = builder.Build();
        _shake = _scope->Resolve<ShakeService>();
    }
    ~ShakeServiceTest() override { _scope->Dispose(); }

    Engine::Testing::HeadlessRuntime _bed{Common::TypeModuleName, 0.1f};
    Engine::SceneObject& _target = _bed.Runtime.GetSceneManager().CreateObject("camera");
    std::shared_ptr<ScriptedRandom> _random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<Engine::DI::IObjectResolver> _scope;
    std::shared_ptr<ShakeService> _shake;
};

TEST_F(ShakeServiceTest, PlaysOneRandomSequenceOfEachTableAndPutsTheTransformBack)
{
    // Used in the order X, rotation, Y, as the lookups below show. The draws are made inside the
    // call to Shake, before any frame.
    _random->Answers = {1, 2, 4};
    const float intensity = 2.0f;
    Engine::Task<void> shaking = _shake->Shake(_target.GetTransform(), 0.6f, intensity);
    EXPECT_EQ(_shake->GetState(), ShakeService::EState::Shaking);
    EXPECT_EQ(_random->Asked, (std::vector<std::vector<int>>{{0, 5}, {0, 5}, {0, 5}}));

    const ShakeService::Sequence& x = ShakeService::NumberSequenceForX[1];
    const ShakeService::Sequence& rotate = ShakeService::NumberSequenceForRotate[2];
    const ShakeService::Sequence& y = ShakeService::NumberSequenceForY[4];
    // The last entry is left out: after this loop the shake must still be running, and it ends
    // within the two frames that follow.
    for (std::size_t i = 0; i + 1 < x.size(); ++i)
    {
        SCOPED_TRACE(i);
        _bed.Step();
        // Offsets count from the starting place, not from the previous frame: with intensity 2, an
        // entry of 0.5 would put X at 1 + 2 * 0.5 = 2.
        const Engine::Vector3 position = _target.GetTransform().GetPosition();
        EXPECT_NEAR(position.X, 1.0f + intensity * x[i], 1e-4f);
        EXPECT_NEAR(position.Y, 2.0f + intensity * y[i], 1e-4f);
        // Depth is not shaken. As for the angle, a turn of -2 would read back as 358; the
        // difference of 360 has remainder 0.
        EXPECT_NEAR(position.Z, -10.0f, 1e-6f);
        // Euler angles read back in [0, 360).
        EXPECT_NEAR(std::remainder(_target.GetTransform().GetEulerAngles().Z - intensity * rotate[i], 360.0f),
                    0.0f, 1e-3f);
    }
    EXPECT_FALSE(shaking.IsCompleted());
    _bed.Step(2);
    ASSERT_TRUE(shaking.IsCompleted());
    // Compared exactly: the starting values themselves must come back, without rounding left over
    // from the offsets.
    EXPECT_EQ(_target.GetTransform().GetPosition(), (Engine::Vector3{1.0f, 2.0f, -10.0f}));
    EXPECT_EQ(_target.GetTransform().GetRotation(), Engine::Quaternion::Identity());
    EXPECT_EQ(_shake->GetState(), ShakeService::EState::Waiting);
}

TEST_F(ShakeServiceTest, ASecondShakeWhileOneRunsReturnsAtOnceAndLeavesTheFirstRunning)
{
    Engine::Task<void> first = _shake->Shake(_target.GetTransform(), 0.6f, 1.0f);
    _bed.Step();
    Engine::SceneObject& other = _bed.Runtime.GetSceneManager().CreateObject("other");
    Engine::Task<void> second = _shake->Shake(other.GetTransform(), 5.0f, 3.0f);
    EXPECT_TRUE(second.IsCompleted());
    // Still the three draws of the first shake: the second is turned away before it picks a
    // sequence.
    EXPECT_EQ(_random->Asked.size(), 3u);
    _bed.Step(2);
    EXPECT_EQ(other.GetTransform().GetPosition(), Engine::Vector3{});
    EXPECT_FALSE(first.IsCompleted());
    _bed.Step(5);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(_target.GetTransform().GetPosition(), (Engine::Vector3{1.0f, 2.0f, -10.0f}));
}

TEST_F(ShakeServiceTest, AShakeWhoseObjectIsDestroyedEndsWithoutRestoringAndTheNextOneRuns)
{
    Engine::Task<void> first = _shake->Shake(_target.GetTransform(), 0.6f, 1.0f);
    _bed.Step(2);
    Engine::Destroy(_target);
    _bed.Step();
    ASSERT_TRUE(first.IsCompleted());
    first.GetResult();
    // The state must return to Waiting on this way out too, or the next Shake would be turned away
    // as in the test above.
    EXPECT_EQ(_shake->GetState(), ShakeService::EState::Waiting);

    Engine::SceneObject& next = _bed.Runtime.GetSceneManager().CreateObject("next camera");
    Engine::Task<void> second = _shake->Shake(next.GetTransform(), 0.6f, 1.0f);
    EXPECT_EQ(_shake->GetState(), ShakeService::EState::Shaking);
    _bed.Step(8);
    EXPECT_TRUE(second.IsCompleted());
    // The new object ends at its own starting place, the origin, with nothing carried over from
    // the destroyed target's (1, 2, -10).
    EXPECT_EQ(next.GetTransform().GetPosition(), Engine::Vector3{});
}

}  // namespace
}  // namespace Quorvane::Testing
