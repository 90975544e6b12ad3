/*
 * Walks the vertices in order, spending the requested distance segment by segment, and sums the
 * same segment lengths for the total.
 */
#include "framework/components/LineEvaluator.h"

namespace Quorvane::Core
{

namespace
{
constexpr float StopDistance = 0.01f;
}

LineEvaluator::LineEvaluator(std::vector<Engine::Vector2> points) : _points(std::move(points)) {}

Engine::Vector2 LineEvaluator::Evaluate(float distance) const
{
    if (_points.empty())
    {
        return Engine::Vector2::Zero();
    }
    Engine::Vector2 current = _points.front();
    for (std::size_t i = 0; distance > StopDistance && i + 1 < _points.size(); ++i)
    {
        const Engine::Vector2 next = _points[i + 1];
        const float segment = Engine::Vector2::Distance(current, next);
        // A segment that fits is taken whole, otherwise the last step is a fraction of it. For
        // (0,0), (3,0), (3,4) and distance 5, the first segment uses 3, and the remaining 2 of 4
        // gives (3,2).
        const Engine::Vector2 taken = (current == next || distance >= segment)
                                          ? next
                                          : current + (next - current) * (distance / segment);
        distance -= Engine::Vector2::Distance(current, taken);
        current = taken;
    }
    return current;
}

float LineEvaluator::GetTotalDistance() const
{
    float total = 0.0f;
    for (std::size_t i = 1; i < _points.size(); ++i)
    {
        total += Engine::Vector2::Distance(_points[i - 1], _points[i]);
    }
    return total;
}

}  // namespace Quorvane::Core
