#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/math/Vector2.h"
#include "engine/physics/ContactTracker2D.h"

class b2World;

namespace Engine
{

class Collider2D;
class Rigidbody2D;

// The 2D physics of one runtime, on Box2D. Owned by the Runtime (Runtime::GetPhysics2D); the
// Rigidbody2D and Collider2D components of its scenes join it while they are enabled and their
// objects active, and leave it when they stop or are destroyed. Main thread only.
//
// Stepping. At every FixedUpdate phase the frame's scaled delta is added to an accumulator and the
// world steps by the loop's fixed delta (FixedDeltaTime, 0.02 s by default) as many times as the
// accumulator holds, at most GetMaxStepsPerFrame times; time beyond that is dropped, so a long
// stall slows the simulation down instead of freezing the game to catch up. Time scale 0 stops it.
//
// Each step: transforms that were moved since the last step teleport their bodies and static
// colliders, and colliders whose outline or placement on their body changed are rebuilt; Box2D
// steps; moving bodies write their placement back to their transforms; then the contacts that
// began or ended are delivered to ICollisionHandler2D components. Handlers run after Box2D has
// finished, so they may change the world freely. A fixed step on the same scene from the same
// start gives the same result on every run.
class PhysicsWorld2D
{
public:
    explicit PhysicsWorld2D(Loop& loop);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // Default (0, -9.81).
    Vector2 GetGravity() const;
    void SetGravity(Vector2 gravity);
    // Default 8; at least 1.
    int GetMaxStepsPerFrame() const { return _maxStepsPerFrame; }
    void SetMaxStepsPerFrame(int steps);
    // Steps taken since the world was made.
    std::int64_t GetStepCount() const { return _stepCount; }

    // One step of `seconds` now, outside the frame's accumulator (tools and benchmarks).
    void Simulate(float seconds);

    // Every collider in the world whose outline contains `point` (edges contain none), trigger
    // colliders only with `includeTriggers`, in the order the colliders were created. Transforms
    // moved since the last step are taken into account first.
    std::vector<Collider2D*> OverlapPoint(Vector2 point, bool includeTriggers);

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void ApplyBodySettings(Rigidbody2D& body);
    void TeleportBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // Puts the collider's fixtures on the right body again, built from its current outline.
    void RebuildCollider(Collider2D& collider);

    void RunFixedUpdate();
    void SyncTransforms();
    void SyncCollider(Collider2D& collider);
    void WriteBack();
    void Deliver(const std::vector<ContactEvent2D>& events);
    Rigidbody2D* FindBodyFor(const Collider2D& collider) const;
    void DetachCollider(Collider2D& collider);
    void ApplyMass(Rigidbody2D& body);

    Loop& _loop;
    // Declared before the Box2D world, which refers to it, so that it is destroyed after it.
    ContactTracker2D _contacts;
    std::unique_ptr<b2World> _world;
    // In the order they joined.
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    double _accumulator = 0.0;
    int _maxStepsPerFrame = 8;
    std::int64_t _stepCount = 0;
    Loop::HandlerRegistration _fixedUpdate;
};

}  // namespace Engine
