#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace Engine
{

class Collider2D;
class Runtime;

// What lies under a point of the screen, seen through the runtime's main camera (Camera::Main).
// `screen` is the screen's size in pixels and `screenPoint` is in pixels from its bottom-left.
namespace ScreenPointQuery
{

// The world point under `screenPoint` at depth 0 from the main camera; none without a main camera.
std::optional<Vector3> ToWorld(Runtime& runtime, Vector2 screenPoint, PixelSize screen);

// The colliders under `screenPoint` as PhysicsWorld2D::OverlapPoint reports them (trigger colliders
// only with `includeTriggers`); empty without a main camera.
std::vector<Collider2D*> OverlapScreenPoint(Runtime& runtime, Vector2 screenPoint, PixelSize screen,
                                            bool includeTriggers);

}  // namespace ScreenPointQuery

}  // namespace Engine
