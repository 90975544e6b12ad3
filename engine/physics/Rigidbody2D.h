#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class b2Body;

namespace Engine
{

class PhysicsWorld2D;

enum class ERigidbodyType2D
{
    // Moved by gravity, forces and contacts.
    Dynamic,
    // Moved only by its velocity; pushes dynamic bodies, feels nothing.
    Kinematic,
    // Never moves by itself.
    Static,
};

// A body of the 2D physics world: the colliders on its object and on descendants without a body of
// their own move with it. It is in the world of the current runtime while it is enabled and its
// object active in the hierarchy; disabling it, deactivating the object or destroying either takes
// it out, and its colliders then stand as static colliders (or leave too, when they go with it).
//
// The transform and the body stay in step both ways: after each physics step a moving body writes
// its position (x and y; z is kept) and its rotation about z to the transform, and before each step
// a transform that was changed by anything else teleports the body there.
//
// Settings and velocities may be changed at any time, also while the body is out of the world, and
// apply when it enters. A body that leaves keeps the velocities it had, and takes them back in.
class Rigidbody2D final : public Component
{
public:
    ERigidbodyType2D GetBodyType() const { return _bodyType; }
    void SetBodyType(ERigidbodyType2D type);

    // Mass in kilograms, spread evenly over the attached colliders' area (default 1). Must be
    // positive; only dynamic bodies use it.
    float GetMass() const { return _mass; }
    void SetMass(float mass);
    // Multiplies the world's gravity for this body (default 1).
    float GetGravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);

    // Linear velocity in units per second.
    Vector2 GetVelocity() const;
    void SetVelocity(Vector2 velocity);
    // Angular velocity in degrees per second, counter-clockwise.
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's position in the world (the transform's x and y while out of it).
    Vector2 GetPosition() const;
    // Teleports the body and its object to `position` in x and y at once; the object keeps its z.
    void SetPosition(Vector2 position);

    // Adds `impulse` (mass times velocity change) at the centre of mass; wakes the body. Ignored
    // while the body is out of the world or not dynamic.
    void ApplyImpulse(Vector2 impulse);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    ERigidbodyType2D _bodyType = ERigidbodyType2D::Dynamic;
    float _mass = 1.0f;
    float _gravityScale = 1.0f;
    Vector2 _velocity;
    float _angularVelocity = 0.0f;

    // Set by the world while the body is in it; the b2Body is owned by Box2D's world.
    PhysicsWorld2D* _world = nullptr;
    b2Body* _body = nullptr;
    // The transform as the world last saw or wrote it: any other value means someone moved it.
    Vector3 _syncedPosition;
    Quaternion _syncedRotation;
};

}  // namespace Engine
