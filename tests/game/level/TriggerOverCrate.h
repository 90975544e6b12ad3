#pragma once

#include "engine/physics/Colliders2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Quorvane::Testing
{

// Under `parent`: the main camera, whose screen centre looks at the world's origin, and there a
// trigger zone over a crate, made in that order, so that the physics reports the zone first.
inline void AddTriggerOverCrate(Engine::SceneObject& parent)
{
    Engine::SceneObject& camera = parent.CreateChild("camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<Engine::Camera>();
    parent.CreateChild("zone").AddComponent<Engine::CircleCollider2D>().SetTrigger(true);
    parent.CreateChild("crate").AddComponent<Engine::BoxCollider2D>();
}

}  // namespace Quorvane::Testing
