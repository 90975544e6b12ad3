/*
 * Checks when a particle system emits, when its particles die and how play state passes to child
 * systems, using particle counts after exact amounts of stepped time. The fixture gives its
 * systems a duration and a particle lifetime of one second, so expected counts follow from simple
 * sums. IsPlaying and IsAlive are checked separately, because a stopped system stays alive until
 * its last particle is gone.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/SceneManager.h"

namespace Engine::Effects
{
namespace
{

class ParticleSystemTest : public ::testing::Test
{
protected:
    // A one-second system that emits only a burst of `burst` at its start, or `rate` per second.
    static void Configure(ParticleSystem& system, bool looping, int burst, float rate)
    {
        system.Main().Duration = 1.0f;
        system.Main().Looping = looping;
        system.Main().StartLifetime = 1.0f;
        system.Emission().RateOverTime = rate;
        system.Emission().Bursts = {{0.0f, burst}};
    }

    ParticleSystem& MakeSystem(SceneObject& object, bool looping, int burst, float rate)
    {
        // The component is added first and configured afterwards, before any frame is stepped, so
        // the settings are in place when emission begins.
        auto& system = object.AddComponent<ParticleSystem>();
        Configure(system, looping, burst, rate);
        return system;
    }

    Runtime runtime;
    // Declared after runtime because its initialiser uses it; members are initialised in the order
    // of their declaration.
    SceneObject& effect = runtime.GetSceneManager().CreateObject("effect");
};

TEST_F(ParticleSystemTest, BurstOfTenWithOneSecondLifetimeIsGoneJustAfterOneSecond)
{
    auto& system = MakeSystem(effect, false, 10, 0.0f);
    EXPECT_TRUE(system.IsPlaying());  // plays on awake

    // Nine steps of 0.1 s reach 0.9 s, just short of the one-second lifetime, so the whole burst
    // is still there.
    runtime.Step(0.1f, 9);
    EXPECT_EQ(system.GetParticleCount(), 10);
    EXPECT_TRUE(system.IsAlive());

    // Brings the time to 1.1 s, past both the lifetime of the burst and the duration of the
    // system.
    runtime.Step(0.2f);
    EXPECT_EQ(system.GetParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, LoopingEmitterIsNeverEmpty)
{
    auto& system = MakeSystem(effect, true, 0, 10.0f);
    // At ten a second the first particle is due after 0.1 s, so two steps of 0.05 s pass before
    // the loop starts to demand a count above zero.
    runtime.Step(0.05f, 2);
    // 400 frames of 0.05 s make 20 s, or twenty cycles of the one-second duration, so a gap where
    // the loop restarts would show.
    for (int frame = 0; frame < 400; ++frame)
    {
        runtime.Step(0.05f);
        ASSERT_GT(system.GetParticleCount(), 0) << "frame " << frame;
        ASSERT_TRUE(system.IsAlive());
    }
    // Ten a second living one second each.
    EXPECT_NEAR(system.GetParticleCount(), 10, 1);
    EXPECT_TRUE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, StoppingWithChildrenLetsTheirParticlesDie)
{
    auto& parent = MakeSystem(effect, true, 0, 10.0f);
    auto& child = MakeSystem(effect.CreateChild("sparks"), true, 5, 0.0f);
    runtime.Step(0.5f);
    ASSERT_GT(parent.GetParticleCount(), 0);
    ASSERT_EQ(child.GetParticleCount(), 5);

    parent.Stop();
    EXPECT_FALSE(parent.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_TRUE(parent.IsAlive());
    // The time is now 0.9 s, so the child's burst from the start is still alive although emission
    // has ended.
    runtime.Step(0.4f);
    EXPECT_EQ(child.GetParticleCount(), 5);

    // At 1.1 s the burst is gone, but the parent emitted until 0.5 s and its last particles live
    // until about 1.5 s. The next step reaches 1.6 s and outlasts them too.
    runtime.Step(0.2f);
    EXPECT_EQ(child.GetParticleCount(), 0);
    EXPECT_TRUE(parent.IsAlive());
    runtime.Step(0.5f);
    EXPECT_FALSE(parent.IsAlive());

    // Play with children restarts both; stopping with clear empties both at once.
    parent.Play();
    runtime.Step(0.5f);
    EXPECT_EQ(child.GetParticleCount(), 5);
    parent.Stop(true, EParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent.IsAlive());

    // Without children only the system itself plays.
    parent.Play(false);
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(ParticleSystemTest, SimulateAdvancesAtOnceAndLeavesTheSystemPaused)
{
    auto& system = MakeSystem(effect, false, 10, 0.0f);
    system.Stop();

    system.Simulate(0.5f, false);
    EXPECT_EQ(system.GetParticleCount(), 10);
    EXPECT_FALSE(system.IsPlaying());
    // Two seconds would outlive the burst if the system were running. The count stays at ten
    // because a simulated system is left paused.
    runtime.Step(2.0f);
    EXPECT_EQ(system.GetParticleCount(), 10);

    system.Play();
    // Play continues from the simulated time: 0.5 s plus 0.6 s is past the one-second lifetime.
    runtime.Step(0.6f);
    EXPECT_EQ(system.GetParticleCount(), 0);

    // A long simulation of a looping system settles where it would have been after playing.
    auto& looping = MakeSystem(effect.CreateChild("loop"), true, 0, 10.0f);
    // At ten a second this span stands for ten million emitted particles, of which about ten are
    // alive at its end.
    looping.Simulate(1.0e6f, false);
    EXPECT_NEAR(looping.GetParticleCount(), 10, 1);

    // Clear removes the particles without stopping the system, which stays alive because it can
    // still emit.
    looping.Clear(false);
    EXPECT_EQ(looping.GetParticleCount(), 0);
    EXPECT_TRUE(looping.IsAlive());
}

}  // namespace
}  // namespace Engine::Effects
