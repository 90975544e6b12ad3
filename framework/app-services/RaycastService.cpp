/*
 * Answers two independent picks for a screen point, one against the interface and one against 2D
 * colliders, each reduced to its first hit. Nothing is cached between calls, and neither pick
 * consults the other, so the caller decides which has priority.
 */
#include "framework/app-services/RaycastService.h"

#include "engine/Runtime.h"
#include "engine/input/ScreenPointQuery.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"

namespace Quorvane::Core::Services
{

RaycastService::RaycastService(const Settings& settings, std::shared_ptr<Engine::Application> application)
    : _settings(settings)
    , _application(std::move(application))
{
}

Engine::SceneObject* RaycastService::CastUI(Engine::Vector2 screenPosition) const
{
    // Searched for on each cast, so an event system that comes or goes with a scene load is
    // noticed.
    const auto* eventSystem =
        Engine::Runtime::Current().GetSceneManager().FindObjectOfType<Engine::UI::EventSystem>();
    if (eventSystem == nullptr)
    {
        return nullptr;
    }
    const auto results = eventSystem->RaycastAll(screenPosition);
    return results.empty() ? nullptr : results.front().Object;
}

Engine::SceneObject* RaycastService::CastObject(Engine::Vector2 screenPosition) const
{
    // Read for each cast, so the point is converted with the current size after a rotation or
    // resize.
    const Engine::PixelSize screen{_application->GetScreenWidth(), _application->GetScreenHeight()};
    const auto hits = Engine::ScreenPointQuery::OverlapScreenPoint(Engine::Runtime::Current(), screenPosition,
                                                                   screen, _settings.IncludeTriggers);
    return hits.empty() ? nullptr : &hits.front()->GetSceneObject();
}

}  // namespace Quorvane::Core::Services
