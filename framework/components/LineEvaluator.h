#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace Quorvane::Core
{

// Distances along a polyline, in the polyline's units (items spaced along a worker's path).
class LineEvaluator
{
public:
    explicit LineEvaluator(std::vector<Engine::Vector2> points);

    // The point `distance` along the polyline from its first vertex. The walk stops once 0.01 or
    // less is left, so a distance of 0.01 or less gives the first vertex and a remainder of at
    // most 0.01 is dropped; a distance past the end gives the last vertex. The origin for a
    // polyline without points.
    Engine::Vector2 Evaluate(float distance) const;
    // The summed lengths of the segments; 0 for fewer than two points.
    float GetTotalDistance() const;

private:
    std::vector<Engine::Vector2> _points;
};

}  // namespace Quorvane::Core
