/*
 * Keeps a body's settings and velocities in the component and passes them to Box2D while a b2Body
 * exists. OnEnable joins the current runtime's physics world, which sets _world and _body;
 * OnDisable leaves it, and both become null again. Velocity getters prefer the live body, because
 * simulation changes it without updating the fields here. Angles are in degrees on this side and
 * in radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{

void Rigidbody2D::SetBodyType(ERigidbodyType2D type)
{
    _bodyType = type;
    if (_world != nullptr)
    {
        _world->ApplyBodySettings(*this);
    }
}

void Rigidbody2D::SetMass(float mass)
{
    // The negated test also rejects NaN. Zero must not pass, as Box2D could not treat it as a real
    // mass.
    if (!(mass > 0.0f))
    {
        throw ArgumentOutOfRangeException("A body's mass must be positive.");
    }
    _mass = mass;
    if (_world != nullptr)
    {
        // Mass also sets the inertia, so the world recomputes both from the fixtures.
        _world->ApplyBodySettings(*this);
    }
}

void Rigidbody2D::SetGravityScale(float scale)
{
    _gravityScale = scale;
    if (_body != nullptr)
    {
        _body->SetGravityScale(scale);
    }
}

Vector2 Rigidbody2D::GetVelocity() const
{
    if (_body == nullptr)
    {
        return _velocity;
    }
    const b2Vec2 velocity = _body->GetLinearVelocity();
    return {velocity.x, velocity.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity)
{
    _velocity = velocity;
    if (_body != nullptr)
    {
        _body->SetLinearVelocity({velocity.X, velocity.Y});
    }
}

float Rigidbody2D::GetAngularVelocity() const
{
    return _body != nullptr ? _body->GetAngularVelocity() * Mathf::Rad2Deg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    _angularVelocity = degreesPerSecond;
    if (_body != nullptr)
    {
        _body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    }
}

Vector2 Rigidbody2D::GetPosition() const
{
    if (_body == nullptr)
    {
        return GetTransform().GetPosition().XY();
    }
    const b2Vec2 position = _body->GetPosition();
    return {position.x, position.y};
}

void Rigidbody2D::SetPosition(Vector2 position)
{
    Transform& transform = GetTransform();
    transform.SetPosition({position.X, position.Y, transform.GetPosition().Z});
    if (_world != nullptr)
    {
        // Teleports now instead of at the next step, so GetPosition, which reads the b2Body,
        // returns the new place at once.
        _world->TeleportBody(*this);
    }
}

void Rigidbody2D::ApplyImpulse(Vector2 impulse)
{
    if (_body != nullptr && _bodyType == ERigidbodyType2D::Dynamic)
    {
        _body->ApplyLinearImpulseToCenter({impulse.X, impulse.Y}, true);
    }
}

void Rigidbody2D::OnEnable()
{
    Runtime::Current().GetPhysics2D().AddBody(*this);
}

void Rigidbody2D::OnDisable()
{
    // Null if the world was destroyed first, since its destructor clears the pointer.
    if (_world != nullptr)
    {
        _world->RemoveBody(*this);
    }
}

}  // namespace Engine
