/*
 * Moves a set of objects round an ellipse as their owner turns. Start fixes the angles, and Update
 * adds the owner's current rotation to them.
 */
#include "game/level/EllipsePathRotationController.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace Quorvane::Services
{

void EllipsePathRotationController::Start()
{
    const std::size_t count = TargetTransforms.size();
    _startAngles.assign(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i)
    {
        // With four targets, i = 1 gives 2 x pi / 4, a quarter turn; an empty list never reaches
        // the division.
        _startAngles[i] = 2.0f * Engine::Mathf::PI / static_cast<float>(count) * static_cast<float>(i);
    }
}

void EllipsePathRotationController::Update()
{
    const Engine::Transform& transform = GetTransform();
    if (!transform.HasChanged())
    {
        return;
    }
    const float turn = transform.GetEulerAngles().Z * Engine::Mathf::Deg2Rad;
    const Engine::Vector3 centre = transform.GetPosition();
    // Targets added after the start have no angle of their own and stay where they are.
    const std::size_t count = std::min(TargetTransforms.size(), _startAngles.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        if (Engine::SceneObject* target = TargetTransforms[i].Get())
        {
            const float angle = turn + _startAngles[i];
            // The ellipse's axes stay along world x and y. With radii 2 and 1, a 90 degree turn
            // takes target 0 from (2, 0) to (0, 1).
            target->GetTransform().SetPosition(
                centre + Engine::Vector3(RadiusX * std::cos(angle), RadiusY * std::sin(angle), 0.0f));
        }
    }
}

}  // namespace Quorvane::Services
