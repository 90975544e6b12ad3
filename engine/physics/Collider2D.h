#pragma once

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Affine2D.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace Engine
{

class PhysicsWorld2D;
class Rigidbody2D;

// Surface response of a collider. Where two colliders touch, their frictions combine as the square
// root of the product and their bounciness as the larger of the two.
struct PhysicsMaterial2D
{
    float Friction = 0.4f;
    float Bounciness = 0.0f;
};

// One convex piece of a collider's outline in the collider's own space: a circle (one centre point
// and a radius), a convex polygon of 3 to 8 points, or a two-point edge.
struct ColliderShape2D
{
    enum class EKind
    {
        Circle,
        Polygon,
        Edge,
    };

    EKind Kind = EKind::Polygon;
    std::vector<Vector2> Points;
    float Radius = 0.0f;
};

// Base of the 2D colliders: an outline (in the object's space, moved by the offset) that takes part
// in the physics world of the current runtime while the collider is enabled and its object active
// in the hierarchy, and leaves the world when either stops or the collider is destroyed.
//
// A collider belongs to the nearest Rigidbody2D in the world on its own object or an ancestor and
// moves with it; a collider with no such body is static and follows its own transform (moving it
// teleports the collider at the next step). The outline follows the object's world scale in x and
// y; a circle grows with the larger of the two.
//
// Trigger colliders detect overlaps without pushing back; they report through the trigger hooks of
// ICollisionHandler2D and are left out of point queries unless asked for.
class Collider2D : public Component
{
public:
    ~Collider2D() override;

    Vector2 GetOffset() const { return _offset; }
    void SetOffset(Vector2 offset);
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    const PhysicsMaterial2D& GetMaterial() const { return _material; }
    void SetMaterial(const PhysicsMaterial2D& material);

    // The axis-aligned box around the outline in world space, worked out from the current
    // transform whether or not the collider is in the world. Its z centre is the object's z and
    // its depth zero. A collider with no outline gives a zero box at the object's position.
    Bounds GetBounds() const;
    // The body the collider is attached to while it is in the world; null when static or out of it.
    Rigidbody2D* GetAttachedRigidbody() const { return _attachedBody; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Appends the convex pieces of the outline in the collider's own space, the offset applied.
    // Degenerate pieces may be left out or passed on: the world skips what it cannot simulate.
    virtual void BuildShapes(std::vector<ColliderShape2D>& shapes) const = 0;
    // Subclasses call this whenever the outline changes, so that the world rebuilds it.
    void OutlineChanged();

private:
    friend class PhysicsWorld2D;

    // The map from the collider's own space to world space, from its transform.
    Affine2D WorldFrame() const;
    void CreateFixtures(b2Body& body, const Affine2D& toBody);
    void DestroyFixtures();

    Vector2 _offset;
    bool _isTrigger = false;
    PhysicsMaterial2D _material;

    // Set by the world while the collider is in it.
    PhysicsWorld2D* _world = nullptr;
    Rigidbody2D* _attachedBody = nullptr;
    // The static body the world made for a collider without a Rigidbody2D; owned by Box2D's world.
    b2Body* _ownBody = nullptr;
    std::vector<b2Fixture*> _fixtures;
    // What the fixtures were built from, to tell at each step whether they must be rebuilt.
    Affine2D _builtFrame;
    // Where the own static body was put, as read from the transform.
    Vector3 _syncedPosition;
    Quaternion _syncedRotation;
};

}  // namespace Engine
