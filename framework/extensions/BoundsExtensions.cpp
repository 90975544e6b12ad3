/*
 * Finds the box of a scene object and derives points on its edge from it. The eight named points
 * all go through Rim, which scales the half-sizes by a sign for each axis, so the meaning of top,
 * left and so on is decided in one place: up is positive Y and right is positive X.
 */
#include "framework/extensions/BoundsExtensions.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"

namespace Quorvane::Core::Extensions
{

namespace
{
// The rim point `x` and `y` extents away from the centre, each -1, 0 or 1.
Engine::Vector3 Rim(const Engine::Bounds& bounds, float x, float y)
{
    // Extents are half the size. With centre (2, 3) and extents (1, 0.5), the top left point (-1,
    // 1) gives (1, 3.5). Z stays that of the centre.
    return {bounds.Center.X + x * bounds.Extents.X, bounds.Center.Y + y * bounds.Extents.Y, bounds.Center.Z};
}
}  // namespace

Engine::Bounds BoundsExtensions::GetObjectBounds(const Engine::SceneObject& object)
{
    // Asked before the collider, so a component can override the collider's box with its own.
    if (const auto* provider = object.GetComponent<IBoundsProvider>())
    {
        return provider->GetBounds();
    }
    if (const auto* collider = object.GetComponent<Engine::Collider2D>())
    {
        return collider->GetBounds();
    }
    return Engine::Bounds(object.GetTransform().GetPosition(), Engine::Vector3::Zero());
}

Engine::Vector3 BoundsExtensions::TopCenter(const Engine::Bounds& bounds)
{
    return Rim(bounds, 0.0f, 1.0f);
}
Engine::Vector3 BoundsExtensions::BottomCenter(const Engine::Bounds& bounds)
{
    return Rim(bounds, 0.0f, -1.0f);
}
Engine::Vector3 BoundsExtensions::LeftCenter(const Engine::Bounds& bounds)
{
    return Rim(bounds, -1.0f, 0.0f);
}
Engine::Vector3 BoundsExtensions::RightCenter(const Engine::Bounds& bounds)
{
    return Rim(bounds, 1.0f, 0.0f);
}
Engine::Vector3 BoundsExtensions::TopLeft(const Engine::Bounds& bounds)
{
    return Rim(bounds, -1.0f, 1.0f);
}
Engine::Vector3 BoundsExtensions::TopRight(const Engine::Bounds& bounds)
{
    return Rim(bounds, 1.0f, 1.0f);
}
Engine::Vector3 BoundsExtensions::BottomLeft(const Engine::Bounds& bounds)
{
    return Rim(bounds, -1.0f, -1.0f);
}
Engine::Vector3 BoundsExtensions::BottomRight(const Engine::Bounds& bounds)
{
    return Rim(bounds, 1.0f, -1.0f);
}

Engine::Bounds BoundsExtensions::Translate(const Engine::Bounds& bounds, const Engine::Vector3& offset)
{
    // Works on a copy, so the caller's box is unchanged; the extents, and with them the size, are
    // kept.
    Engine::Bounds moved = bounds;
    moved.Center += offset;
    return moved;
}

}  // namespace Quorvane::Core::Extensions
