/*
 * Plays particle effects through the service in a real runtime and checks when their tasks end and
 * when their objects disappear. Each test using the fixture captures a template from a temporary
 * object, plays it, then advances time by stepping the runtime in fixed frames. Two things are
 * watched separately, the returned task and the number of particle systems left in the scene,
 * because an attached effect can finish while its object remains. A separate test covers the
 * provider that follows a target.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/Runtime.h"
#include "engine/content/ComponentTypes.h"
#include "engine/content/ContentBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "framework/effects/PositionProviders.h"
#include "framework/effects/VFXService.h"

namespace Quorvane::Core::VFX
{
namespace
{

// Ten frames make one second, the duration of an effect's cycle in these tests.
constexpr float Frame = 0.1f;

// A runtime with the engine's content types and effect templates captured from live objects.
class VFXServiceTest : public ::testing::Test
{
protected:
    // The types have to be registered before MakeEffect captures an object with them.
    VFXServiceTest() { Engine::RegisterEngineTypes(_types); }

    // An effect of one particle system with `burst` particles at its start, living `lifetime`.
    std::shared_ptr<const Engine::Content::Template> MakeEffect(int burst, float lifetime, bool looping)
    {
        // A live object serves as the source and is destroyed once captured. The frame stepped
        // afterwards lets it go, so that EffectObjects counts only what the service creates.
        Engine::SceneObject& root = _runtime.GetSceneManager().CreateObject("Effect");
        auto& system = root.AddComponent<Engine::Effects::ParticleSystem>();
        system.Main().Duration = 1.0f;
        system.Main().Looping = looping;
        system.Main().StartLifetime = lifetime;
        system.Main().PlayOnAwake = false;
        // With no continuous emission, the burst at time zero is the sole source of particles in
        // each cycle.
        system.Emission().RateOverTime = 0.0f;
        system.Emission().Bursts = {{0.0f, burst}};
        auto effect = std::make_shared<const Engine::Content::Template>(
            Engine::Content::ContentBuilder::Capture(_types, root));
        Engine::Destroy(root);
        _runtime.Step(Frame);
        return effect;
    }

    int EffectObjects()
    {
        return static_cast<int>(
            _runtime.GetSceneManager().FindObjectsOfType<Engine::Effects::ParticleSystem>(true).size());
    }

    // The world positions of the effects' objects, in scene order.
    std::vector<Engine::Vector3> EffectPositions()
    {
        std::vector<Engine::Vector3> positions;
        for (const auto* system :
             _runtime.GetSceneManager().FindObjectsOfType<Engine::Effects::ParticleSystem>(true))
        {
            positions.push_back(system->GetSceneObject().GetTransform().GetPosition());
        }
        return positions;
    }

    std::shared_ptr<StaticPositionProvider> Here() const
    {
        return std::make_shared<StaticPositionProvider>(Engine::Vector3(1.0f, 2.0f, 0.0f),
                                                        Engine::Quaternion::Identity());
    }

    // The order matters: the component types are built on the registry, and the service, declared
    // last, is destroyed before the runtime.
    Engine::Data::TypeRegistry _registry{"Quorvane"};
    Engine::Content::ComponentTypes _types{_registry};
    Engine::Runtime _runtime;
    VFXService _vfx;
};

TEST_F(VFXServiceTest, OneShotBurstCompletesJustAfterItsLifetimeAndLeavesNoObject)
{
    auto effect = MakeEffect(10, 1.0f, false);
    Engine::Task<void> played = _vfx.PlayOneShot(*effect, Here());
    // The instance exists as soon as the call returns, before any frame has run.
    EXPECT_EQ(EffectObjects(), 1);

    int frames = 0;
    // The cap of 40 frames, four seconds, turns a task that never ends into a failed assertion
    // instead of a hang.
    while (!played.IsCompleted() && frames < 40)
    {
        _runtime.Step(Frame);
        ++frames;
    }
    ASSERT_TRUE(played.IsCompleted());
    played.GetResult();
    // The burst shows on the first frame and dies in the update that takes its age to 1 s.
    EXPECT_GE(frames, 10);
    // Ten frames cover the one-second lifetime; the upper bound allows three more for starting and
    // for noticing the end.
    EXPECT_LE(frames, 13);
    _runtime.Step(Frame);
    EXPECT_EQ(EffectObjects(), 0);
}

TEST_F(VFXServiceTest, EffectsArePlacedAtTheirProvidersPosition)
{
    // Looping, so neither effect runs out by itself.
    auto effect = MakeEffect(5, 1.0f, true);
    Engine::SceneObject& target = _runtime.GetSceneManager().CreateObject("Worker");
    target.GetTransform().SetPosition({4.0f, -3.0f, 0.0f});
    Engine::Task<void> played = _vfx.PlayOneShot(*effect, Here());
    Engine::Task<void> attached = _vfx.CreateAttached(
        *effect, target,
        std::make_shared<TargetTransformOnlyPositionProvider>(target, Engine::Vector3(0.0f, 1.0f, 0.0f)), {});
    // Checked before any frame, so placement must happen on creation. The attached effect sits at
    // the worker's (4, -3, 0) plus the offset (0, 1, 0), giving (4, -2, 0).
    EXPECT_EQ(EffectPositions(), (std::vector<Engine::Vector3>{{1.0f, 2.0f, 0.0f}, {4.0f, -2.0f, 0.0f}}));
    Engine::Destroy(target);
    _runtime.Step(Frame);
}

TEST(TargetTransformOnlyPositionProviderTest, FollowsItsTargetAndKeepsTheLastPointOnceItIsGone)
{
    Engine::Runtime runtime;
    Engine::SceneObject& target = runtime.GetSceneManager().CreateObject("Worker");
    target.GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
    TargetTransformOnlyPositionProvider provider(target, {0.0f, 0.5f, 0.0f});
    // Built like the first provider but not read until the end, to show that the last point is
    // stored by reading and not by construction.
    TargetTransformOnlyPositionProvider unread(target, {0.0f, 0.5f, 0.0f});
    EXPECT_EQ(provider.GetScreenPosition(), (Engine::Vector3{1.0f, 1.5f, 0.0f}));
    target.GetTransform().SetPosition({3.0f, -1.0f, 0.0f});
    EXPECT_EQ(provider.GetScreenPosition(), (Engine::Vector3{3.0f, -0.5f, 0.0f}));
    EXPECT_EQ(provider.GetRotation(), Engine::Quaternion::Identity());

    Engine::Destroy(target);
    // Asked once between the destroy call and the next frame and once after it; both must give the
    // point read last, (3, -1, 0) plus the offset.
    EXPECT_EQ(provider.GetScreenPosition(), (Engine::Vector3{3.0f, -0.5f, 0.0f}));
    runtime.Step(Frame);
    EXPECT_EQ(provider.GetScreenPosition(), (Engine::Vector3{3.0f, -0.5f, 0.0f}));
    // Never asked while its target lived: nothing to keep.
    EXPECT_EQ(unread.GetScreenPosition(), Engine::Vector3::Zero());
}

TEST_F(VFXServiceTest, LoopingOneShotNeverCompletes)
{
    // Each cycle's burst outlives the cycle, so the looping emitter is never empty.
    auto effect = MakeEffect(5, 1.5f, true);
    Engine::Task<void> played = _vfx.PlayOneShot(*effect, Here());
    // Ten seconds, or ten cycles. Particles live 1.5 s against a cycle of 1 s, so the old burst is
    // still alive when the next one starts.
    _runtime.Step(Frame, 100);
    EXPECT_FALSE(played.IsCompleted());
    EXPECT_EQ(EffectObjects(), 1);
}

TEST_F(VFXServiceTest, AttachedEffectStopsOnItsTokenAndGoesWithItsTarget)
{
    auto effect = MakeEffect(5, 0.5f, true);
    Engine::SceneObject& target = _runtime.GetSceneManager().CreateObject("Worker");
    Engine::CancellationTokenSource stop;
    Engine::Task<void> attached = _vfx.CreateAttached(*effect, target, Here(), stop.Token());
    // Two full cycles. Particles live only 0.5 s here, so the system is empty for the second half
    // of each cycle, and that gap must not be taken for the end.
    _runtime.Step(Frame, 20);
    EXPECT_FALSE(attached.IsCompleted());

    stop.Cancel();
    // One second is enough for particles already emitted, which live 0.5 s, to die after emission
    // stops.
    _runtime.Step(Frame, 10);
    ASSERT_TRUE(attached.IsCompleted());
    attached.GetResult();
    // Stopped and empty, the instance stays until its target goes.
    EXPECT_EQ(EffectObjects(), 1);

    Engine::Destroy(target);
    _runtime.Step(Frame);
    EXPECT_EQ(EffectObjects(), 0);
}

TEST_F(VFXServiceTest, DestroyingTheTargetWhileTheEffectRunsRemovesItAndEndsTheTaskCancelled)
{
    auto effect = MakeEffect(5, 0.5f, true);
    Engine::SceneObject& target = _runtime.GetSceneManager().CreateObject("Worker");
    // The default token gives no way to stop the effect, so the task can end only through the loss
    // of its target.
    Engine::Task<void> attached = _vfx.CreateAttached(*effect, target, Here(), {});
    _runtime.Step(Frame, 5);

    Engine::Destroy(target);
    _runtime.Step(Frame, 2);
    EXPECT_EQ(EffectObjects(), 0);
    ASSERT_TRUE(attached.IsCompleted());
    // Tells this ending from a stop through the token, after which the other test reads the task's
    // result.
    EXPECT_EQ(attached.Status(), Engine::ETaskStatus::Canceled);
}

}  // namespace
}  // namespace Quorvane::Core::VFX
