#pragma once

#include "engine/math/Vector2.h"

namespace Engine
{

// A 2D rectangle from its minimum corner (X, Y) and its size. Containment is half-open: the
// minimum edges belong to the rectangle, the maximum edges do not, so rectangles that tile the
// plane never both contain a point. A negative width or height contains nothing.
struct Rect
{
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : X(x), Y(y), Width(width), Height(height) {}

    constexpr float XMin() const { return X; }
    constexpr float YMin() const { return Y; }
    constexpr float XMax() const { return X + Width; }
    constexpr float YMax() const { return Y + Height; }
    constexpr Vector2 Position() const { return {X, Y}; }
    constexpr Vector2 Size() const { return {Width, Height}; }
    constexpr Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }

    constexpr bool Contains(Vector2 point) const
    {
        return point.X >= XMin() && point.X < XMax() && point.Y >= YMin() && point.Y < YMax();
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine
