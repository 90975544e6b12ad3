/*
 * Turns a level object's current world position into a screen point through the static Project of
 * the fixed-point provider. Each successful call refreshes _lastPosition, which is the answer
 * whenever the camera or the anchor no longer resolves.
 */
#include "game/ui/level/ScreenPositionWithSceneObjectAnchorPositionProvider.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/level/ScreenPositionWithWorldAnchorPositionProvider.h"

namespace Quorvane::UI::CoreGame
{

ScreenPositionWithSceneObjectAnchorPositionProvider::ScreenPositionWithSceneObjectAnchorPositionProvider(
    Engine::Camera& camera, std::shared_ptr<const Engine::Application> application, Engine::Transform& anchor,
    const Engine::Vector3& offset)
    : _camera(&camera)
    , _application(std::move(application))
    , _anchor(&anchor.GetSceneObject())
    , _offset(offset)
{
    // Checked once here because GetScreenPosition dereferences the application without a test.
    if (_application == nullptr)
    {
        throw Engine::ArgumentNullException("application");
    }
}

Engine::Vector3 ScreenPositionWithSceneObjectAnchorPositionProvider::GetScreenPosition()
{
    const Engine::Camera* camera = _camera.Get();
    Engine::SceneObject* anchor = _anchor.Get();
    if (camera != nullptr && anchor != nullptr)
    {
        // The offset is added before projecting: an anchor at (2, 0, 5) with offset (0, 1, 0)
        // projects (2, 1, 5).
        _lastPosition = ScreenPositionWithWorldAnchorPositionProvider::Project(
            *camera, *_application, anchor->GetTransform().GetPosition() + _offset);
    }
    return _lastPosition;
}

}  // namespace Quorvane::UI::CoreGame
