/*
 * Times one physics step of 200 bouncing balls in two ways, through the engine's runtime and
 * through a bare Box2D world, and ties the two results together with a ratio of 1.5. Both
 * benchmarks build their scene from the same Walls and MakeBalls data, take one untimed step and
 * then step once per iteration. The comparison only holds while both sides keep the same
 * positions, velocities, friction, restitution and step length, so a change to one setup has to be
 * made in the other too.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/Runtime.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneManager.h"

namespace
{

constexpr int BodyCount = 200;
constexpr float Step = 0.02f;
constexpr float HalfRoom = 10.0f;
constexpr float Radius = 0.25f;

// 200 balls bouncing without loss in a closed room without gravity: every step has the same kind
// of work (moving bodies, ball-ball and ball-wall contacts) however many steps a run takes.
struct Ball
{
    float X;
    float Y;
    float VelocityX;
    float VelocityY;
};

// Starts from the same seed on each call, so the two benchmarks get identical balls although each
// makes its own list.
std::vector<Ball> MakeBalls()
{
    std::uint32_t seed = 12345u;
    auto next = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        // Keeps the upper 24 bits of the state. A float holds any 24-bit integer exactly, so the
        // result runs from 0 to just below 1 and never rounds up to 1.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Ball> balls;
    for (int i = 0; i < BodyCount; ++i)
    {
        // A grid of 20 columns and 10 rows: ball 0 starts at (-9, -9) and ball 199 at (8.1, 7.2).
        // The closest neighbours are 0.9 apart, more than the 0.5 diameter, so no balls overlap at
        // the start.
        const float x = -9.0f + static_cast<float>(i % 20) * 0.9f;
        const float y = -9.0f + static_cast<float>(i / 20) * 1.8f;
        balls.push_back({x, y, next() * 10.0f - 5.0f, next() * 10.0f - 5.0f});
    }
    return balls;
}

struct Wall
{
    float X;
    float Y;
    float HalfWidth;
    float HalfHeight;
};

// The inner faces lie exactly at 10 from the centre: the floor's centre is at -10.5 and its half
// height 0.5. Each wall is 11 long to either side, so the corners are closed as well.
const Wall Walls[] = {{0.0f, -HalfRoom - 0.5f, HalfRoom + 1.0f, 0.5f},
                      {0.0f, HalfRoom + 0.5f, HalfRoom + 1.0f, 0.5f},
                      {-HalfRoom - 0.5f, 0.0f, 0.5f, HalfRoom + 1.0f},
                      {HalfRoom + 0.5f, 0.0f, 0.5f, HalfRoom + 1.0f}};

// One frame of the engine with 200 dynamic bodies: the frame loop runs one fixed physics step with
// its transform sync both ways and contact bookkeeping.
void BM_EnginePhysics200(benchmark::State& state)
{
    Engine::Runtime runtime;
    auto& scenes = runtime.GetSceneManager();
    runtime.GetPhysics2D().SetGravity({0.0f, 0.0f});
    for (const Wall& wall : Walls)
    {
        Engine::SceneObject& object = scenes.CreateObject("wall");
        object.GetTransform().SetPosition({wall.X, wall.Y, 0.0f});
        auto& box = object.AddComponent<Engine::BoxCollider2D>();
        // SetSize takes full extents where Box2D's SetAsBox takes halves, hence the doubling: a
        // half width of 11 becomes 22.
        box.SetSize({wall.HalfWidth * 2.0f, wall.HalfHeight * 2.0f});
        box.SetMaterial({0.0f, 1.0f});
    }
    for (const Ball& ball : MakeBalls())
    {
        Engine::SceneObject& object = scenes.CreateObject("ball");
        object.GetTransform().SetPosition({ball.X, ball.Y, 0.0f});
        auto& body = object.AddComponent<Engine::Rigidbody2D>();
        auto& circle = object.AddComponent<Engine::CircleCollider2D>();
        circle.SetRadius(Radius);
        circle.SetMaterial({0.0f, 1.0f});
        body.SetVelocity({ball.VelocityX, ball.VelocityY});
    }
    // Keeps the one-time work of the first step out of the timing.
    runtime.Step(Step);
    for (auto _ : state)
    {
        runtime.Step(Step);
    }
    benchmark::DoNotOptimize(runtime.GetPhysics2D().GetStepCount());
    state.SetItemsProcessed(state.iterations() * BodyCount);
}

// The same bodies in a Box2D world stepped directly.
void BM_Box2DPhysics200(benchmark::State& state)
{
    b2World world(b2Vec2(0.0f, 0.0f));
    for (const Wall& wall : Walls)
    {
        b2BodyDef definition;
        definition.position.Set(wall.X, wall.Y);
        b2Body* body = world.CreateBody(&definition);
        b2PolygonShape box;
        box.SetAsBox(wall.HalfWidth, wall.HalfHeight);
        b2FixtureDef fixture;
        // The fixture only points to the local shape. CreateFixture clones it, so the shape may go
        // out of scope afterwards.
        fixture.shape = &box;
        fixture.friction = 0.0f;
        fixture.restitution = 1.0f;
        body->CreateFixture(&fixture);
    }
    for (const Ball& ball : MakeBalls())
    {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position.Set(ball.X, ball.Y);
        definition.linearVelocity.Set(ball.VelocityX, ball.VelocityY);
        b2Body* body = world.CreateBody(&definition);
        b2CircleShape circle;
        circle.m_radius = Radius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f;
        fixture.friction = 0.0f;
        fixture.restitution = 1.0f;
        body->CreateFixture(&fixture);
    }
    // 8 velocity and 3 position iterations, the same as in the timed loop.
    world.Step(Step, 8, 3);
    for (auto _ : state)
    {
        world.Step(Step, 8, 3);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(world.GetBodyCount());
    state.SetItemsProcessed(state.iterations() * BodyCount);
}

}  // namespace

BENCHMARK(BM_EnginePhysics200);
BENCHMARK(BM_Box2DPhysics200);
// The strings repeat the function names that BENCHMARK registers, so renaming a benchmark means
// changing them here too.
QUORVANE_BENCH_RATIO(Physics200, "BM_EnginePhysics200", "BM_Box2DPhysics200", 1.5);
