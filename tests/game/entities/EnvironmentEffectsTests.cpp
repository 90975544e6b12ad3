/*
 * Checks how the scenery around a piece of rubble answers when that rubble is cleaned, and how an
 * animal wanders in its box. A test first builds its objects under the level and sets their
 * fields, then calls Start, then Clean, and then steps the bed to let time pass. Clean runs one
 * action against the rubble's state, and the effects found through the object service carry on by
 * themselves in the following frames. The bed runs 60 frames a second, so timed checks sit a few
 * frames before and after the expected moment. The animal test builds its own bed and needs no
 * cleaning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/entities/EnvironmentalBackground.h"
#include "game/entities/EnvironmentalParticleWave.h"
#include "game/entities/EnvironmentalSkeletonAnimation.h"
#include "game/entities/ObjectService.h"
#include "game/entities/SimpleAnimal.h"
#include "game/entities/StateActionCleanEnvironemnt.h"
#include "tests/game/entities/FeedbackBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::EnvironmentalBackground;
using Entities::EnvironmentalParticleWave;
using Entities::EnvironmentalSkeletonAnimation;
using Entities::SimpleAnimal;
using Entities::StateController::Actions::StateActionBase;
using Entities::StateController::Actions::StateActionCleanEnvironemnt;

// The feedback bed whose level scope finds the level's objects, so that a clean-environment action
// run on a rubble's state plays the effects around it, and a main camera that shows (0, 0) at the
// centre of the screen with 5 units above and below it.
struct EnvironmentTest : ::testing::Test
{
    // Runs after Bed and Rubble are built, as both are member initialisers, so the scene manager
    // is ready for the camera.
    EnvironmentTest()
    {
        Engine::SceneObject& camera = Bed.Runtime.GetSceneManager().CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera.AddComponent<Engine::Camera>().SetOrthographicSize(5.0f);
    }

    // Call it once the test's objects are in the level. The installer adds the object service to
    // the scope, and the extra frame lets the objects settle into their starting looks before a
    // check.
    void Start()
    {
        Bed.Start([](Engine::DI::ContainerBuilder& builder) { Entities::ObjectService::Install(builder); });
        Bed.Step();
    }
    // The rubble's clean-environment action, as its handler runs it.
    void Clean(float radius)
    {
        // The action is a local that is gone when this function returns, so an effect that lasts
        // longer must keep its own copy of what it needs from it.
        StateActionCleanEnvironemnt clean;
        clean.Radius = radius;
        // Injection has to come before the run, and the scope exists only after Start, so Clean
        // cannot be called earlier.
        clean.Inject(*Bed.Scope);
        StateActionBase::ExecuteGuarded(&clean, StateControllerBed::StateOf(Rubble, 0));
    }

    // Must stay declared above Rubble, whose initialiser adds an object to this bed.
    FeedbackBed Bed;
    Entities::StateController::ForwardStateController& Rubble = Bed.AddObject("rubble", 1);
};

TEST_F(EnvironmentTest, TheBackgroundOpensItsHoleAtTheCleanedSpotOverItsTimeAndThenGoesAway)
{
    // The hole is expected in screen fractions. The camera shows 5 units up and 80/9 to the side,
    // which is 5 × 16/9, so x gives 0.5 + (40/9) / (160/9) = 0.75 and y gives 0.5 + 2.5 / 10 =
    // 0.75.
    Rubble.GetSceneObject().GetTransform().SetPosition({40.0f / 9.0f, 2.5f, 0.0f});
    Engine::SceneObject& background = Bed.Level.CreateChild("background");
    auto& renderer = background.CreateChild("sprite").AddComponent<Engine::SpriteRenderer>();
    background.AddComponent<EnvironmentalBackground>().ActionTimeInSeconds = 2.0f;
    const std::shared_ptr<Engine::Material> shared = renderer.GetSharedMaterial();
    // A value other than zero in the shared material lets the later checks tell a write to it from
    // a write to the renderer's own copy.
    shared->SetFloat("_Width", 0.5f);
    Start();
    Engine::Material& material = *renderer.GetMaterial();
    EXPECT_NE(&material, shared.get());
    // The copy began with 0.5 from the shared material, so a zero here means the background closed
    // its hole on starting.
    EXPECT_EQ(material.GetFloat("_Width"), 0.0f);

    Clean(10.0f);
    // A quarter of the screen in from its top-right corner.
    const Engine::Vector4 hole = material.GetVector("_Hole1");
    EXPECT_NEAR(hole.X, 0.75f, 1e-4f);
    EXPECT_NEAR(hole.Y, 0.75f, 1e-4f);
    EXPECT_EQ(hole.Z, 0.0f);
    EXPECT_EQ(hole.W, 0.0f);
    EXPECT_EQ(material.GetFloat("_Width"), 0.0f);
    // Cleaning must not write to the shared material, or other renderers that use it would show
    // the hole too.
    EXPECT_EQ(shared->GetFloat("_Width"), 0.5f);
    // Two seconds are 120 frames. The loop stops two short of that, where the background must
    // still be active, and the three steps after it pass the end.
    for (int frame = 1; frame <= 118; ++frame)
    {
        Bed.Step();
        EXPECT_FLOAT_EQ(material.GetFloat("_Height"), material.GetFloat("_Width") * 1.25f);
        if (frame == 60)
        {
            // Halfway through the time the width is half of 1.2. At about 0.01 a frame the
            // tolerance allows for two frames.
            EXPECT_NEAR(material.GetFloat("_Width"), 0.6f, 0.02f);
        }
    }
    EXPECT_TRUE(background.IsActiveSelf());
    Bed.Step(3);
    EXPECT_FALSE(background.IsActiveSelf());
    // The object is switched off, not destroyed, so its material can still be read.
    EXPECT_NEAR(material.GetFloat("_Width"), 1.2f, 0.03f);
}

// One full radius serves every ring: the child's, the last in scene order.
TEST_F(EnvironmentTest,
       TheParticleWaveGrowsItsRingsToTheFullRadiusThenStopsEmittingAndLetsItsParticlesLiveOut)
{
    Engine::SceneObject& wave = Bed.Level.CreateChild("wave");
    wave.GetTransform().SetPosition({9.0f, 9.0f, 2.0f});
    auto& inner = wave.AddComponent<Engine::Effects::ParticleSystem>();
    // The two systems start with different radii, 1 and 2.5, so the later checks can show that
    // both grow to 2.5 and not each to its own.
    inner.Shape().Radius = 1.0f;
    auto& outer = wave.CreateChild("ring").AddComponent<Engine::Effects::ParticleSystem>();
    outer.Shape() = {Engine::Effects::EParticleShape::Donut, 2.5f};
    wave.AddComponent<EnvironmentalParticleWave>();
    Start();
    for (const auto* system : {&inner, &outer})
    {
        EXPECT_FALSE(system->IsPlaying());
        // The rings are shrunk to almost nothing, but not to zero, and stay silent until a
        // cleaning.
        EXPECT_FLOAT_EQ(system->Shape().Radius, 0.001f);
    }

    // The depth differs from the wave's on purpose: the wave must take x and y from the rubble but
    // keep its own z of 2.
    Rubble.GetSceneObject().GetTransform().SetPosition({3.0f, 4.0f, -5.0f});
    Clean(10.0f);
    EXPECT_EQ(wave.GetTransform().GetPosition(), (Engine::Vector3{3.0f, 4.0f, 2.0f}));
    // Over 2.5 × 0.4 s.
    Bed.Step(30);
    // After 30 of the 60 frames the rings are under way. The wide limits leave the shape of the
    // growth open.
    for (const auto* system : {&inner, &outer})
    {
        EXPECT_TRUE(system->IsPlaying());
        EXPECT_GT(system->Shape().Radius, 0.5f);
        EXPECT_LT(system->Shape().Radius, 2.5f);
    }
    // This makes 62 frames, just past the full second, so the radius has reached its end and
    // emission has stopped while earlier particles still live.
    Bed.Step(32);
    for (const auto* system : {&inner, &outer})
    {
        EXPECT_FLOAT_EQ(system->Shape().Radius, 2.5f);
        EXPECT_FALSE(system->IsPlaying());
        EXPECT_GT(system->GetParticleCount(), 0);
    }
    const int emitted = outer.GetParticleCount();
    Bed.Step(30);
    // An equal count half a second later means that none was added and also that none has died
    // yet, so this check relies on particles that live long enough.
    EXPECT_EQ(outer.GetParticleCount(), emitted);
}

// The wait is the distance in x and y over 2.8 units a second: 5.6 units, 2 s; 2.8 units, 1 s.
TEST_F(EnvironmentTest,
       AFigureSwitchesAfterItsDistanceOverTwoPointEightSecondsAndOneWithoutThreeNamesOnlyPlaysItsEffect)
{
    // One template serves both figures, so the instances can be told apart only by their position.
    const auto sparkle = Bed.Effect("Sparkle");
    const auto addFigure = [&](const std::string& name, Engine::Vector3 at, std::vector<std::string> names)
    {
        Engine::SceneObject& figure = Bed.Level.CreateChild(name);
        figure.GetTransform().SetPosition(at);
        // The skeleton starts with nothing on track 0, so an animation seen there after Start was
        // set by the effect component.
        auto& skeleton = FeedbackBed::AddSkeleton(figure.CreateChild("view"), "");
        auto& effect = figure.AddComponent<EnvironmentalSkeletonAnimation>();
        effect.SkeletonAnimations = std::move(names);
        effect.ActivateVFX = sparkle;
        return &skeleton;
    };
    // The z of 7 must not count. With it the distance would be about 9 units, beyond the cleaning
    // radius of 6, instead of √(3.36² + 4.48²) = 5.6.
    auto* fox = addFigure("fox", {3.36f, 4.48f, 7.0f}, {"idle", "open", "wave"});
    auto* owl = addFigure("owl", {-2.8f, 0.0f, 0.0f}, {"yawn", "hop"});
    Start();
    EXPECT_EQ(FeedbackBed::Track0(*fox), "idle");
    EXPECT_TRUE(fox->GetAnimationState()->GetCurrent(0)->GetLoop());
    EXPECT_EQ(FeedbackBed::Track0(*owl), "yawn");

    // Compares positions exactly, which works because an effect is placed at its figure's own
    // coordinates without any arithmetic.
    const auto sparkleAt = [this](Engine::Vector3 at)
    {
        const auto effects = Bed.Effects("Sparkle");
        return std::count_if(effects.begin(), effects.end(),
                             [at](const Engine::SceneObject* effect)
                             { return effect->GetTransform().GetPosition() == at; });
    };
    Clean(6.0f);
    // The owl is due at frame 60 and the fox at frame 120. The steps stop at 58, 61, 117 and 120,
    // so each switch is caught between a check before it and one after it.
    Bed.Step(58);
    EXPECT_TRUE(Bed.Effects("Sparkle").empty());
    Bed.Step(3);
    EXPECT_EQ(sparkleAt({-2.8f, 0.0f, 0.0f}), 1);
    // With two names there is nothing to switch to, so the owl goes on with its first animation
    // after its effect has played.
    EXPECT_EQ(FeedbackBed::Track0(*owl), "yawn");
    Bed.Step(56);
    EXPECT_EQ(FeedbackBed::Track0(*fox), "idle");
    EXPECT_EQ(sparkleAt({3.36f, 4.48f, 7.0f}), 0);
    Bed.Step(3);
    EXPECT_EQ(sparkleAt({3.36f, 4.48f, 7.0f}), 1);
    EXPECT_EQ(FeedbackBed::Track0(*fox), "open");
    // The second name plays once, since the third can follow only when it ends.
    EXPECT_FALSE(fox->GetAnimationState()->GetCurrent(0)->GetLoop());
    // "open" lasts 1 s, then "wave" loops.
    Bed.Step(62);
    EXPECT_EQ(FeedbackBed::Track0(*fox), "wave");
    EXPECT_TRUE(fox->GetAnimationState()->GetCurrent(0)->GetLoop());
}

TEST_F(EnvironmentTest, AFigureWithoutAnimationNamesPlaysNothingAndSaysSoOnce)
{
    Engine::SceneObject& figure = Bed.Level.CreateChild("fox");
    auto& skeleton = FeedbackBed::AddSkeleton(figure.CreateChild("view"), "");
    figure.AddComponent<EnvironmentalSkeletonAnimation>();
    // Opened before Start so that an error logged while the figure starts is caught too.
    Engine::ScopedLogCapture log;
    Start();
    Clean(4.0f);
    // A second of frames after the cleaning would show an error that repeats each frame.
    Bed.Step(60);
    EXPECT_EQ(FeedbackBed::Track0(skeleton), "");
    std::vector<std::string> errors;
    for (const auto& entry : log->Entries())
    {
        if (entry.Level == Engine::ELogLevel::Error)
        {
            errors.push_back(entry.Message);
        }
    }
    // Comparing the whole list checks the text and also that nothing else was logged as an error.
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{"EnvironmentalSkeletonAnimation has no animation names: /Level/fox"}));
}

// An animal at (10, 5) whose box is centred on it with extents (2, 1): wherever it walks it stays
// in the box, facing the way it goes (its art faces left unless told otherwise), walking up or
// down as it goes and resting in between; a paused level does not stop it.
TEST(SimpleAnimalTest, AnAnimalWandersInsideTheBoxAroundItsStartFacingItsWay)
{
    // FlipHorizontal decides which way of walking mirrors the art; the rest of the set-up is the
    // same for both cases.
    struct Case
    {
        const char* Name;
        bool FlipHorizontal;
    };
    for (const Case c : {Case{"art facing left", true}, Case{"art facing right", false}})
    {
        SCOPED_TRACE(c.Name);
        FeedbackBed bed;
        Engine::SceneObject& hare = bed.Level.CreateChild("hare");
        // Kept inactive while its fields are filled in, so that the animal does not wake with
        // default bounds, names or speed.
        hare.SetActive(false);
        hare.GetTransform().SetPosition({10.0f, 5.0f, 3.0f});
        hare.GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
        auto& skeleton = FeedbackBed::AddSkeleton(hare.CreateChild("view"), "idle");
        auto& animal = hare.AddComponent<SimpleAnimal>();
        animal.FlipHorizontal = c.FlipHorizontal;
        // The centre is relative to the animal's start, so a size of 4 by 2 around (10, 5) gives x
        // from 8 to 12 and y from 4 to 6.
        animal.Bounds = {Engine::Vector3::Zero(), {4.0f, 2.0f, 0.0f}};
        animal.MovementUpAnimation = "hop";
        animal.MovementDownAnimation = "work";
        animal.IdleAnimation = "yawn";
        animal.Speed = 2.0f;
        animal.MinIdleTimeout = 0.2f;
        animal.MaxIdleTimeout = 0.5f;
        hare.SetActive(true);
        bed.Start();
        bed.Pause->TogglePause(true);

        Engine::Vector3 low = hare.GetTransform().GetPosition();
        Engine::Vector3 high = low;
        int walkedRight = 0;
        int walkedLeft = 0;
        int rested = 0;
        // Thirty seconds at 60 frames each. At 2 units a second the box is crossed in about 2 s,
        // which leaves time for many walks and rests.
        for (int frame = 0; frame < 1800; ++frame)
        {
            const Engine::Vector3 before = hare.GetTransform().GetPosition();
            bed.Step();
            const Engine::Transform& transform = hare.GetTransform();
            const Engine::Vector3 at = transform.GetPosition();
            ASSERT_GE(at.X, 8.0f);
            ASSERT_LE(at.X, 12.0f);
            ASSERT_GE(at.Y, 4.0f);
            ASSERT_LE(at.Y, 6.0f);
            ASSERT_EQ(at.Z, 3.0f);
            // Turning may change only the sign of the x scale, never its size.
            ASSERT_EQ(std::abs(transform.GetLocalScale().X), 1.5f);
            low = {std::min(low.X, at.X), std::min(low.Y, at.Y), 0.0f};
            high = {std::max(high.X, at.X), std::max(high.Y, at.Y), 0.0f};
            const float dx = at.X - before.X;
            const float dy = at.Y - before.Y;
            // Exact comparison is right here, as a resting animal is not moved at all.
            if (dx == 0.0f && dy == 0.0f)
            {
                // Counted instead of asserted, so a still frame that shows another animation does
                // not fail the test.
                rested += FeedbackBed::Track0(skeleton) == "yawn" ? 1 : 0;
                continue;
            }
            const bool right = dx > 0.0f;
            (right ? walkedRight : walkedLeft) += 1;
            // A negative x scale is mirrored art. With art facing left, walking right must mirror
            // it; with art facing right, walking left must.
            ASSERT_EQ(transform.GetLocalScale().X < 0.0f, right == c.FlipHorizontal) << "frame " << frame;
            ASSERT_EQ(FeedbackBed::Track0(skeleton), dy > 0.0f ? "hop" : "work") << "frame " << frame;
        }
        EXPECT_GT(walkedRight, 0);
        EXPECT_GT(walkedLeft, 0);
        EXPECT_GT(rested, 0);
        // It got around the box.
        EXPECT_LT(low.X, 9.0f);
        EXPECT_GT(high.X, 11.0f);
        EXPECT_LT(low.Y, 4.5f);
        EXPECT_GT(high.Y, 5.5f);
    }
}

}  // namespace
}  // namespace Quorvane::Testing
