#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace Quorvane::Services
{

class WayPoint;

// A walk along a list of way points simulated in the x-y plane, moving nothing: the interface
// places the marks of a blocked path with it. It starts on the first point and tells whether
// every point it went on to was free of attached objects. A short-lived value; main thread only.
class VirtualPathSeeker
{
public:
    // A distance left over below this ends a move.
    static constexpr float Epsilon = 0.001f;

    // Throws ArgumentException for an empty list.
    explicit VirtualPathSeeker(std::span<const Engine::Ref<WayPoint>> wayPoints);

    // Moves towards the next point by at most `maxDistance`, landing on it when it is that close;
    // returns the distance not used. Returns `maxDistance` once completed.
    float Step(float maxDistance);
    // Moves `maxDistance` along the points, going on past each point reached while more than
    // Epsilon is left. A point reached with nothing left over is passed at the start of the next
    // move, which then steps its whole distance from there.
    void Move(float maxDistance);

    // No point left to go to.
    bool IsCompleted() const { return _next >= _wayPoints.size(); }
    // Every point passed so far holds no attached object.
    bool IsAvailable() const { return _available; }
    Engine::Vector3 GetPosition() const { return Engine::Vector3(_position); }

private:
    Engine::Vector2 NextPosition() const;
    void PassNext();

    std::vector<Engine::Ref<WayPoint>> _wayPoints;
    std::size_t _next = 1;
    Engine::Vector2 _position;
    bool _available = true;
};

}  // namespace Quorvane::Services
