/*
 * Simulates the walk with the index of the next point and a planar position. Step covers at most
 * the leg to that point and leaves the index alone; Move chains steps and advances the index
 * through PassNext, which also updates the availability.
 */
#include "game/level/VirtualPathSeeker.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/Transform.h"
#include "game/level/PathDistances.h"
#include "game/level/WayPoint.h"

namespace Quorvane::Services
{

VirtualPathSeeker::VirtualPathSeeker(std::span<const Engine::Ref<WayPoint>> wayPoints)
    : _wayPoints(wayPoints.begin(), wayPoints.end())
{
    if (_wayPoints.empty())
    {
        throw Engine::ArgumentException("A virtual walk needs at least one way point");
    }
    // The walk stands on point 0 and heads for point 1, so a list of one point is completed from
    // the start.
    _position = _wayPoints.front()->GetTransform().GetPosition().XY();
}

Engine::Vector2 VirtualPathSeeker::NextPosition() const
{
    return _wayPoints[_next]->GetTransform().GetPosition().XY();
}

float VirtualPathSeeker::Step(float maxDistance)
{
    if (IsCompleted())
    {
        return maxDistance;
    }
    const Engine::Vector2 target = NextPosition();
    const float distance = PathDistances::PlanarDistance(Engine::Vector3(_position), Engine::Vector3(target));
    // The zero test keeps the division below from dividing by zero even when `maxDistance` is
    // negative.
    if (distance == 0.0f || distance <= maxDistance)
    {
        _position = target;
        return maxDistance - distance;
    }
    const float along = maxDistance / distance;
    _position = {_position.X + (target.X - _position.X) * along,
                 _position.Y + (target.Y - _position.Y) * along};
    return 0.0f;
}

void VirtualPathSeeker::Move(float maxDistance)
{
    if (IsCompleted())
    {
        return;
    }
    float remaining = Step(maxDistance);
    while (remaining > Epsilon)
    {
        if (IsCompleted())
        {
            return;
        }
        PassNext();
        if (IsCompleted())
        {
            return;
        }
        remaining = Step(remaining);
    }
}

void VirtualPathSeeker::PassNext()
{
    // Once false it stays false. The first point is never tested, since passing begins at index 1.
    _available = _available && _wayPoints[_next]->GetConnectedSceneObjectsCount() == 0;
    ++_next;
}

}  // namespace Quorvane::Services
