#pragma once

#include "engine/math/Vector3.h"

namespace Engine
{

// An axis-aligned box given by its centre and its extents (half its size).
struct Bounds
{
    Vector3 Center;
    Vector3 Extents;

    constexpr Bounds() = default;
    // Note the second argument is the full size, not the extents.
    constexpr Bounds(Vector3 center, Vector3 size) : Center(center), Extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return Extents * 2.0f; }
    constexpr void SetSize(Vector3 size) { Extents = size * 0.5f; }
    constexpr Vector3 Min() const { return Center - Extents; }
    constexpr Vector3 Max() const { return Center + Extents; }
    void SetMinMax(Vector3 min, Vector3 max);

    // True when `point` lies inside or on the box.
    bool Contains(Vector3 point) const;
    // Grows the box to take in `point` or `other`.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);

    friend constexpr bool operator==(const Bounds& a, const Bounds& b)
    {
        return a.Center == b.Center && a.Extents == b.Extents;
    }
};

}  // namespace Engine
