#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/level/CoreGameCameraService.h"

namespace Quorvane::Testing
{

// The screen point where the level's camera shows `world`, on the application's screen: where a
// player's finger lands to press what stands there.
inline Engine::Vector2 LevelScreenPoint(const Engine::Application& application,
                                        const Services::CoreGameCameraService& camera,
                                        const Engine::Vector3& world)
{
    const Engine::Vector3 screen = camera.GetCamera()->WorldToScreenPoint(
        world, {application.GetScreenWidth(), application.GetScreenHeight()});
    return {screen.X, screen.Y};
}

}  // namespace Quorvane::Testing
