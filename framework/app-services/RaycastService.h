#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "framework/app-services/IRaycastService.h"

namespace Quorvane::Core::Services
{

// Picking under a screen point (pixels from the bottom-left) in the current runtime's scenes, by
// the event system's ray cast of the canvases and by 2D physics through the main camera.
// Registered by each gameplay scope's pointer input; main thread only.
class RaycastService final : public IRaycastService
{
public:
    struct Settings
    {
        // Whether trigger colliders can be picked (the mini-game's zones); off in the level scopes.
        bool IncludeTriggers = false;
    };

    using Dependencies = Engine::DI::Deps<Settings, Engine::Application>;
    RaycastService(const Settings& settings, std::shared_ptr<Engine::Application> application);

    // The topmost interface object under the point, by the event system's ray cast; none without
    // an event system in the scenes.
    Engine::SceneObject* CastUI(Engine::Vector2 screenPosition) const override;
    // The first 2D physics object under the point, seen through the main camera at depth 0; none
    // without a main camera.
    Engine::SceneObject* CastObject(Engine::Vector2 screenPosition) const override;

private:
    Settings _settings;
    std::shared_ptr<Engine::Application> _application;
};

}  // namespace Quorvane::Core::Services
