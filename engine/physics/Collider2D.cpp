/*
 * Connects a collider's outline to Box2D. BuildShapes supplies pieces in the collider's own space;
 * CreateFixtures maps them into the space of the receiving body and makes one fixture for each
 * usable piece, while GetBounds maps the same pieces to world space without touching Box2D.
 * Changes to offset, trigger state or material go through OutlineChanged, which does nothing while
 * _world is null. DestroyFixtures must come before another CreateFixtures, which only appends to
 * the fixture list.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{

namespace
{

b2Vec2 ToB2(Vector2 v)
{
    return {v.X, v.Y};
}

// Box2D welds polygon points closer than half its linear slop and cannot take a hull of fewer than
// three points or of (almost) no area; such a piece is left out instead of handed over.
bool MakePolygon(const std::vector<Vector2>& points, b2PolygonShape& polygon)
{
    constexpr float weld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> kept;
    for (Vector2 p : points)
    {
        const b2Vec2 v = ToB2(p);
        // Compares with every kept point, not just the previous one, so a closing point that
        // repeats the first is dropped too.
        const bool duplicate = std::any_of(
            kept.begin(), kept.end(), [&](const b2Vec2& k) { return b2DistanceSquared(k, v) < weld * weld; });
        if (!duplicate)
        {
            kept.push_back(v);
        }
    }
    if (kept.size() < 3 || kept.size() > b2_maxPolygonVertices)
    {
        return false;
    }
    // The cross products sum to twice the signed area, hence the halving below; fabs makes the
    // winding irrelevant, as a mirroring scale such as (-1, 1) reverses it.
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < kept.size(); ++i)
    {
        twiceArea += b2Cross(kept[i], kept[(i + 1) % kept.size()]);
    }
    if (std::fabs(twiceArea) * 0.5f <= b2_linearSlop * b2_linearSlop)
    {
        return false;
    }
    polygon.Set(kept.data(), static_cast<int32>(kept.size()));
    return true;
}

}  // namespace

Collider2D::~Collider2D() = default;

void Collider2D::SetOffset(Vector2 offset)
{
    _offset = offset;
    OutlineChanged();
}

void Collider2D::SetTrigger(bool isTrigger)
{
    _isTrigger = isTrigger;
    OutlineChanged();
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& material)
{
    _material = material;
    OutlineChanged();
}

Bounds Collider2D::GetBounds() const
{
    const Affine2D frame = WorldFrame();
    const float z = GetTransform().GetPosition().Z;
    std::vector<ColliderShape2D> shapes;
    BuildShapes(shapes);
    bool any = false;
    // The result for a collider without pieces. The first piece replaces it rather than joining
    // it, so an offset outline does not stretch its box back to the object's position.
    Bounds bounds(Vector3(frame.Translation, z), Vector3::Zero());
    auto take = [&](Vector2 min, Vector2 max)
    {
        Bounds piece;
        piece.SetMinMax(Vector3(min, z), Vector3(max, z));
        if (any)
        {
            bounds.Encapsulate(piece);
        }
        else
        {
            bounds = piece;
            any = true;
        }
    };
    for (const ColliderShape2D& shape : shapes)
    {
        if (shape.Kind == ColliderShape2D::EKind::Circle)
        {
            const Vector2 c = frame.Apply(shape.Points.front());
            const float r = shape.Radius * frame.RadiusScale();
            take({c.X - r, c.Y - r}, {c.X + r, c.Y + r});
            continue;
        }
        for (Vector2 p : shape.Points)
        {
            const Vector2 w = frame.Apply(p);
            take(w, w);
        }
    }
    return bounds;
}

void Collider2D::OnEnable()
{
    Runtime::Current().GetPhysics2D().AddCollider(*this);
}

void Collider2D::OnDisable()
{
    if (_world != nullptr)
    {
        _world->RemoveCollider(*this);
    }
}

void Collider2D::OutlineChanged()
{
    if (_world != nullptr)
    {
        _world->RebuildCollider(*this);
    }
}

Affine2D Collider2D::WorldFrame() const
{
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.GetLossyScale();
    // Scale applies first, then rotation, both about the object's origin; the translation is set
    // last so neither affects it.
    Affine2D frame = Affine2D::Rotation(transform.GetEulerAngles().Z * Mathf::Deg2Rad) *
                     Affine2D::Scale({scale.X, scale.Y});
    frame.Translation = transform.GetPosition().XY();
    return frame;
}

void Collider2D::CreateFixtures(b2Body& body, const Affine2D& toBody)
{
    std::vector<ColliderShape2D> shapes;
    BuildShapes(shapes);

    b2FixtureDef definition;
    definition.density = 1.0f;
    definition.friction = _material.Friction;
    definition.restitution = _material.Bounciness;
    definition.isSensor = _isTrigger;
    // ContactTracker2D casts this value straight back to a Collider2D pointer, so it must hold the
    // base class address.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);

    for (const ColliderShape2D& shape : shapes)
    {
        std::vector<Vector2> points;
        for (Vector2 p : shape.Points)
        {
            points.push_back(toBody.Apply(p));
        }
        // Box2D clones the shape in CreateFixture, so these locals only have to live until that
        // call, which is why they sit outside the switch.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        switch (shape.Kind)
        {
            case ColliderShape2D::EKind::Circle:
                circle.m_p = ToB2(points.front());
                circle.m_radius = shape.Radius * toBody.RadiusScale();
                // Written as a negation so that a NaN radius is rejected as well as zero. The
                // continue moves on to the next piece without making a fixture.
                if (!(circle.m_radius > 0.0f))
                {
                    continue;
                }
                definition.shape = &circle;
                break;
            case ColliderShape2D::EKind::Polygon:
                if (!MakePolygon(points, polygon))
                {
                    continue;
                }
                definition.shape = &polygon;
                break;
            case ColliderShape2D::EKind::Edge:
                if (b2DistanceSquared(ToB2(points[0]), ToB2(points[1])) <= b2_linearSlop * b2_linearSlop)
                {
                    continue;
                }
                edge.SetTwoSided(ToB2(points[0]), ToB2(points[1]));
                definition.shape = &edge;
                break;
        }
        _fixtures.push_back(body.CreateFixture(&definition));
    }
    _builtFrame = toBody;
}

void Collider2D::DestroyFixtures()
{
    // Each fixture is destroyed through its body, so the body must still exist here. Clearing the
    // list afterwards keeps a second call from using freed fixtures.
    for (b2Fixture* fixture : _fixtures)
    {
        fixture->GetBody()->DestroyFixture(fixture);
    }
    _fixtures.clear();
}

}  // namespace Engine
