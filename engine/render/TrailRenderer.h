#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace Engine
{

// A trail left behind a moving object. While emitting, it records its object's world position at
// the end of every frame in which the object moved at least the minimum vertex distance since the
// last recorded point; a point is dropped once it is older than the trail's time (scaled game
// time). Clear removes every point at once, so that an object that jumps (a teleport, a relaunched
// ball) leaves no streak across the jump.
class TrailRenderer final : public Renderer
{
public:
    bool IsEmitting() const { return _emitting; }
    // Stopping keeps the points already laid down; they still age out.
    void SetEmitting(bool emitting) { _emitting = emitting; }
    // How long a point lives, in seconds (default 5).
    float GetTime() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    float GetMinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }

    void Clear() { _points.clear(); }
    int GetPositionCount() const { return static_cast<int>(_points.size()); }
    // Oldest first. Throws ArgumentOutOfRangeException outside [0, GetPositionCount()).
    Vector3 GetPosition(int index) const;

    Bounds GetLocalBounds() const override;

    void LateUpdate() override;

private:
    struct Point
    {
        Vector3 Position;
        double Time;
    };

    std::vector<Point> _points;
    float _time = 5.0f;
    float _minVertexDistance = 0.1f;
    bool _emitting = true;
};

}  // namespace Engine
