#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace Engine
{

// A rectangle of the given size centred on the offset.
class BoxCollider2D final : public Collider2D
{
public:
    Vector2 GetSize() const { return _size; }
    void SetSize(Vector2 size);

protected:
    void BuildShapes(std::vector<ColliderShape2D>& shapes) const override;

private:
    Vector2 _size{1.0f, 1.0f};
};

// A circle of the given radius centred on the offset.
class CircleCollider2D final : public Collider2D
{
public:
    float GetRadius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void BuildShapes(std::vector<ColliderShape2D>& shapes) const override;

private:
    float _radius = 0.5f;
};

// A closed outline through the given points (in order, either winding, the last joined to the
// first). A convex outline of up to 8 points is one piece; any other simple outline is cut into
// triangles. A self-crossing outline gives no reliable shape.
class PolygonCollider2D final : public Collider2D
{
public:
    const std::vector<Vector2>& GetPoints() const { return _points; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildShapes(std::vector<ColliderShape2D>& shapes) const override;

private:
    std::vector<Vector2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open line through the given points: solid from both sides, with no inside, so it never
// contains a point.
class EdgeCollider2D final : public Collider2D
{
public:
    const std::vector<Vector2>& GetPoints() const { return _points; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildShapes(std::vector<ColliderShape2D>& shapes) const override;

private:
    std::vector<Vector2> _points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace Engine
