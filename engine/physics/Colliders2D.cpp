/*
 * Turns box, circle, polygon and edge settings into the pieces that Collider2D hands to Box2D,
 * with the offset already added. Each setter stores its value before calling OutlineChanged,
 * because a rebuild reads it back through BuildShapes. Polygons take the longest path: they are
 * made counter-clockwise, then passed on whole or cut up by Triangulate.
 */
#include "engine/physics/Colliders2D.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/Exceptions.h"

namespace Engine
{

namespace
{

constexpr std::size_t MaxConvexPoints = 8;

// Twice the signed area of triangle o, a, b: positive for a left turn, 0 for points in line.
// (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b)
{
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

float SignedArea(const std::vector<Vector2>& points)
{
    float twice = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Vector2 a = points[i];
        const Vector2 b = points[(i + 1) % points.size()];
        twice += a.X * b.Y - b.X * a.Y;
    }
    return twice * 0.5f;
}

bool IsConvex(const std::vector<Vector2>& points)
{
    bool positive = false;
    bool negative = false;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // A turn of 0 sets neither flag, so extra points along a straight side do not make an
        // outline concave.
        const float turn = Cross(points[i], points[(i + 1) % points.size()], points[(i + 2) % points.size()]);
        positive = positive || turn > 0.0f;
        negative = negative || turn < 0.0f;
    }
    return !(positive && negative);
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c)
{
    // Needs a, b, c counter-clockwise. Points on the border count as inside, so a vertex touching
    // the candidate ear blocks it.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a simple polygon; `ring` is counter-clockwise.
void Triangulate(std::vector<Vector2> ring, std::vector<ColliderShape2D>& shapes)
{
    // Each pass either clips an ear or finds none (a self-crossing or degenerate outline), and then
    // the remaining points are given up rather than looping for ever.
    while (ring.size() > 3)
    {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size() && !clipped; ++i)
        {
            // Adding the size before subtracting 1 keeps the unsigned index from wrapping at i =
            // 0.
            const std::size_t prev = (i + ring.size() - 1) % ring.size();
            const std::size_t next = (i + 1) % ring.size();
            const Vector2 a = ring[prev];
            const Vector2 b = ring[i];
            const Vector2 c = ring[next];
            if (Cross(a, b, c) <= 0.0f)
            {
                continue;
            }
            bool blocked = false;
            for (std::size_t j = 0; j < ring.size() && !blocked; ++j)
            {
                blocked = j != prev && j != i && j != next && InsideTriangle(ring[j], a, b, c);
            }
            if (!blocked)
            {
                shapes.push_back({ColliderShape2D::EKind::Polygon, {a, b, c}, 0.0f});
                // Removing the tip b leaves a ring one point smaller; setting clipped ends the
                // scan, so the next one starts with fresh indices. An L of 6 points becomes 3
                // clipped triangles plus the last one.
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (!clipped)
        {
            return;
        }
    }
    if (ring.size() == 3)
    {
        shapes.push_back({ColliderShape2D::EKind::Polygon, std::move(ring), 0.0f});
    }
}

std::vector<Vector2> Offset(const std::vector<Vector2>& points, Vector2 offset)
{
    std::vector<Vector2> moved;
    moved.reserve(points.size());
    for (Vector2 p : points)
    {
        moved.push_back(p + offset);
    }
    return moved;
}

}  // namespace

void BoxCollider2D::SetSize(Vector2 size)
{
    _size = size;
    OutlineChanged();
}

void BoxCollider2D::BuildShapes(std::vector<ColliderShape2D>& shapes) const
{
    const Vector2 half = _size * 0.5f;
    const Vector2 c = GetOffset();
    shapes.push_back({ColliderShape2D::EKind::Polygon,
                      {{c.X - half.X, c.Y - half.Y},
                       {c.X + half.X, c.Y - half.Y},
                       {c.X + half.X, c.Y + half.Y},
                       {c.X - half.X, c.Y + half.Y}},
                      0.0f});
}

void CircleCollider2D::SetRadius(float radius)
{
    // Checked before storing, so a throw leaves the old radius in place. Zero is accepted, though
    // CreateFixtures then makes no fixture.
    if (radius < 0.0f)
    {
        throw ArgumentOutOfRangeException("A circle collider's radius must not be negative.");
    }
    _radius = radius;
    OutlineChanged();
}

void CircleCollider2D::BuildShapes(std::vector<ColliderShape2D>& shapes) const
{
    shapes.push_back({ColliderShape2D::EKind::Circle, {GetOffset()}, _radius});
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points)
{
    _points = std::move(points);
    OutlineChanged();
}

void PolygonCollider2D::BuildShapes(std::vector<ColliderShape2D>& shapes) const
{
    if (_points.size() < 3)
    {
        return;
    }
    std::vector<Vector2> ring = Offset(_points, GetOffset());
    // Triangulate recognises ears by a positive turn, so a clockwise ring must be reversed: (0,0),
    // (0,1), (1,0) has area -0.5 and is flipped.
    if (SignedArea(ring) < 0.0f)
    {
        std::reverse(ring.begin(), ring.end());
    }
    if (ring.size() <= MaxConvexPoints && IsConvex(ring))
    {
        shapes.push_back({ColliderShape2D::EKind::Polygon, std::move(ring), 0.0f});
        return;
    }
    Triangulate(std::move(ring), shapes);
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points)
{
    _points = std::move(points);
    OutlineChanged();
}

void EdgeCollider2D::BuildShapes(std::vector<ColliderShape2D>& shapes) const
{
    const std::vector<Vector2> line = Offset(_points, GetOffset());
    // Adding 1 to i rather than subtracting 1 from the size avoids unsigned wrap on an empty line;
    // n points give n - 1 edges, and a single point none.
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
    {
        shapes.push_back({ColliderShape2D::EKind::Edge, {line[i], line[i + 1]}, 0.0f});
    }
}

}  // namespace Engine
