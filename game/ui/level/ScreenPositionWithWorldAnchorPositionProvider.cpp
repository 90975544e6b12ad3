/*
 * Projects a stored world point to the screen on request and remembers the result for when the
 * camera is gone. The projection itself is a static function that needs no provider, so other code
 * placing things on screen can share it.
 */
#include "game/ui/level/ScreenPositionWithWorldAnchorPositionProvider.h"

#include "engine/core/Exceptions.h"

namespace Quorvane::UI::CoreGame
{

ScreenPositionWithWorldAnchorPositionProvider::ScreenPositionWithWorldAnchorPositionProvider(
    Engine::Camera& camera, std::shared_ptr<const Engine::Application> application,
    const Engine::Vector3& worldPosition)
    : _camera(&camera)
    , _application(std::move(application))
    , _worldPosition(worldPosition)
{
    if (_application == nullptr)
    {
        throw Engine::ArgumentNullException("application");
    }
}

Engine::Vector3 ScreenPositionWithWorldAnchorPositionProvider::GetScreenPosition()
{
    // The camera is resolved anew at each call, so its destruction is noticed here and the cached
    // point is left untouched.
    if (const Engine::Camera* camera = _camera.Get())
    {
        _lastPosition = Project(*camera, *_application, _worldPosition);
    }
    return _lastPosition;
}

Engine::Vector3 ScreenPositionWithWorldAnchorPositionProvider::Project(const Engine::Camera& camera,
                                                                       const Engine::Application& application,
                                                                       const Engine::Vector3& world)
{
    // The screen size is read at every call, so a changed resolution takes effect with the next
    // projection.
    return camera.WorldToScreenPoint(world, {application.GetScreenWidth(), application.GetScreenHeight()});
}

}  // namespace Quorvane::UI::CoreGame
