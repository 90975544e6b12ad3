#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace Quorvane::Services
{

// The distances and costs of the way-point graph and its seekers. Paths, walking times and so
// stars depend on them to the last bit, so each is worked in single precision exactly as written
// here: this file is built without contracting a product and a sum into one fused multiply-add
// (which rounds once instead of twice, on the hardware that has one), and nothing here goes
// through the engine's vector helpers, which are built with the default contraction.
class PathDistances
{
public:
    // The 3D distance: the square root of the sum of the squared differences, summed x, y, z.
    static float Distance(const Engine::Vector3& a, const Engine::Vector3& b);
    // The distance in the x-y plane.
    static float PlanarDistance(const Engine::Vector3& a, const Engine::Vector3& b);
    // `weight` × Distance(a, b), the product formed in single precision, rounded to the nearest
    // integer with halves to the even one. Never negative; held at the 32-bit limit above it.
    static std::int64_t DistanceCost(const Engine::Vector3& a, const Engine::Vector3& b, float weight);
};

}  // namespace Quorvane::Services
