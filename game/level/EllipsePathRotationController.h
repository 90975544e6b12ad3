#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Quorvane::Services
{

// Spreads its targets evenly on an ellipse around its object and turns them with it: target i of n
// starts 360 / n x i degrees along, and in every frame in which the object's transform reports a
// change the targets are placed at their angle plus the object's z rotation, at the object's
// depth. The change flag is left set (other components read it too), so once the object has moved
// the targets are placed every frame. Targets destroyed since are skipped.
class EllipsePathRotationController final : public Engine::Component
{
public:
    // Authored: the ellipse's half-widths along x and y, in world units.
    float RadiusX = 2.0f;
    float RadiusY = 1.0f;
    // Authored: the objects placed on the ellipse, in order of their start angles.
    std::vector<Engine::Ref<Engine::SceneObject>> TargetTransforms;

    void Start() override;
    void Update() override;

private:
    // Radians, one per target.
    std::vector<float> _startAngles;
};

}  // namespace Quorvane::Services
