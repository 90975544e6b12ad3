/*
 * Works on corners: the stored centre and extents are turned into min and max, compared or merged
 * per axis, and converted back.
 */
#include "engine/math/Bounds.h"

#include <algorithm>

namespace Engine
{

namespace
{
Vector3 Min3(Vector3 a, Vector3 b)
{
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::min(a.Z, b.Z)};
}
Vector3 Max3(Vector3 a, Vector3 b)
{
    return {std::max(a.X, b.X), std::max(a.Y, b.Y), std::max(a.Z, b.Z)};
}
}  // namespace

void Bounds::SetMinMax(Vector3 min, Vector3 max)
{
    // With min 2 and max 6 on an axis, the extent is 2 and the centre is 4.
    Extents = (max - min) * 0.5f;
    Center = min + Extents;
}

bool Bounds::Contains(Vector3 point) const
{
    const Vector3 min = Min();
    const Vector3 max = Max();
    return point.X >= min.X && point.X <= max.X && point.Y >= min.Y && point.Y <= max.Y && point.Z >= min.Z &&
           point.Z <= max.Z;
}

void Bounds::Encapsulate(Vector3 point)
{
    SetMinMax(Min3(Min(), point), Max3(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other)
{
    SetMinMax(Min3(Min(), other.Min()), Max3(Max(), other.Max()));
}

}  // namespace Engine
