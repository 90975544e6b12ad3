/*
 * Turns a screen point into a world point through the main camera, and finds the 2D colliders
 * there by passing that point on to the physics world.
 */
#include "engine/input/ScreenPointQuery.h"

#include "engine/Runtime.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Engine::ScreenPointQuery
{

std::optional<Vector3> ToWorld(Runtime& runtime, Vector2 screenPoint, PixelSize screen)
{
    const Camera* camera = Camera::Main(runtime.GetSceneManager());
    if (camera == nullptr)
    {
        return std::nullopt;
    }
    return camera->ScreenToWorldPoint({screenPoint.X, screenPoint.Y, 0.0f}, screen);
}

std::vector<Collider2D*> OverlapScreenPoint(Runtime& runtime, Vector2 screenPoint, PixelSize screen,
                                            bool includeTriggers)
{
    const std::optional<Vector3> world = ToWorld(runtime, screenPoint, screen);
    // No main camera means no world point, so the physics world is not asked at all.
    if (!world)
    {
        return {};
    }
    return runtime.GetPhysics2D().OverlapPoint(world->XY(), includeTriggers);
}

}  // namespace Engine::ScreenPointQuery
