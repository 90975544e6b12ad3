#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace Engine
{
class SceneObject;
}

namespace Quorvane::Core::Extensions
{

// Implemented by components that know the world-space box of what they show better than a
// collider does (a worker, an object with states).
class IBoundsProvider
{
public:
    virtual ~IBoundsProvider() = default;
    virtual Engine::Bounds GetBounds() const = 0;
};

// Reference points on the rim of a box, in the plane of its centre.
struct BoundsExtensions
{
    // The bounds of the object's IBoundsProvider component when it has one, else of its 2D
    // collider, else a box of size zero at the object's world position.
    static Engine::Bounds GetObjectBounds(const Engine::SceneObject& object);

    static Engine::Vector3 TopCenter(const Engine::Bounds& bounds);
    static Engine::Vector3 BottomCenter(const Engine::Bounds& bounds);
    static Engine::Vector3 LeftCenter(const Engine::Bounds& bounds);
    static Engine::Vector3 RightCenter(const Engine::Bounds& bounds);
    static Engine::Vector3 TopLeft(const Engine::Bounds& bounds);
    static Engine::Vector3 TopRight(const Engine::Bounds& bounds);
    static Engine::Vector3 BottomLeft(const Engine::Bounds& bounds);
    static Engine::Vector3 BottomRight(const Engine::Bounds& bounds);

    // The same box with its centre moved by `offset`.
    static Engine::Bounds Translate(const Engine::Bounds& bounds, const Engine::Vector3& offset);
};

}  // namespace Quorvane::Core::Extensions
