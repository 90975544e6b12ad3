#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"

namespace Quorvane::Core::Services
{

// What lies under a screen point (pixels from the bottom-left): the interface element above, then
// the world object below. The pointer input of a scope asks CastUI first and CastObject only when
// the interface had nothing there. Main thread only; the objects returned are valid for the frame,
// as scene queries are.
class IRaycastService
{
public:
    virtual ~IRaycastService() = default;

    // The topmost interface object under the point, or none.
    virtual Engine::SceneObject* CastUI(Engine::Vector2 screenPosition) const = 0;
    // The first world object under the point, or none.
    virtual Engine::SceneObject* CastObject(Engine::Vector2 screenPosition) const = 0;
};

}  // namespace Quorvane::Core::Services
