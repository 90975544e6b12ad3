#pragma once

#include <vector>

#include "engine/animation/Spline.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine::Animation
{

// Several splines on a scene object, their points in the object's local space. Indexing a spline
// that does not exist is an ArgumentOutOfRangeException.
class SplineContainer final : public Component
{
public:
    const std::vector<Spline>& GetSplines() const { return _splines; }
    int GetSplineCount() const { return static_cast<int>(_splines.size()); }
    void SetSplines(std::vector<Spline> splines) { _splines = std::move(splines); }
    void AddSpline(Spline spline) { _splines.push_back(std::move(spline)); }
    const Spline& GetSpline(int index) const;

    // The length of spline `index` in local space (the object's scale not applied).
    float GetLength(int index) const { return GetSpline(index).GetLength(); }
    // The point at fraction `t` of spline `index`'s length, in local space (see Spline).
    Vector3 EvaluatePosition(int index, float t) const { return GetSpline(index).EvaluatePosition(t); }
    // The same point in world space, through the object's transform.
    Vector3 EvaluateWorldPosition(int index, float t) const;

private:
    std::vector<Spline> _splines;
};

}  // namespace Engine::Animation
