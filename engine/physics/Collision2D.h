#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace Engine
{

class Collider2D;
class Rigidbody2D;

// What a solid contact reports to each side. The pointers are valid for the duration of the
// callback; keep a Ref to hold on to a collider longer. On an exit the other side may already be
// destroyed or inactive (it left the world), so check it before relying on it.
struct Collision2D
{
    // The receiver's own collider and the collider it touched.
    Collider2D* Own = nullptr;
    Collider2D* Other = nullptr;
    // The body the other collider is attached to; null for a static collider.
    Rigidbody2D* OtherRigidbody = nullptr;
    // The other side's velocity relative to the receiver's at the first contact point, measured
    // when the contact began (before the solver separated them) or ended.
    Vector2 RelativeVelocity;
    // Contact points in world space when the contact began; empty on an exit.
    std::vector<Vector2> ContactPoints;
};

// Implemented by components that want to hear about contacts of the colliders on their object (or,
// for a body, of the colliders attached to it from child objects). Every hook is empty by default.
// The physics world calls them after its step, never during it, on components that are active and
// enabled, so a hook may freely move, create, disable or destroy objects and colliders; contacts
// that this causes are reported after the next step.
//
// A pair of colliders that start touching gets one enter, and one exit when they stop touching or
// either leaves the world (deactivated, disabled or destroyed). A contact with a trigger collider
// reports through the trigger hooks, any other through the collision hooks.
class ICollisionHandler2D
{
public:
    virtual ~ICollisionHandler2D() = default;

    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace Engine
