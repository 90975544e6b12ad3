/*
 * Turns the activator's position, read once a frame, into Activate and Deactivate calls. Awake
 * looks the activator up, Update tests it against the rectangle, and TrySetActive lets only
 * changes through, so a subclass hook runs once per crossing and not once per frame. OnDisable
 * ends an active zone directly.
 */
#include "game/entities/TriggerZone.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/logging/Log.h"

namespace Quorvane::Entities
{

void TriggerZone::Awake()
{
    const Engine::SceneManager& scenes = GetSceneObject().GetSceneManager();
    _activator = scenes.FindObjectOfType<TriggerZoneActivator>(true);
    // One line for the level, not one per zone.
    if (!_activator && scenes.FindObjectOfType<TriggerZone>(true) == this)
    {
        Logging::Log::Error("The level has no TriggerZoneActivator: its trigger zones stay inactive",
                            &GetSceneObject());
    }
}

void TriggerZone::Update()
{
    const TriggerZoneActivator* activator = _activator.Get();
    if (activator == nullptr)
    {
        return;
    }
    const Engine::Vector3 activatorPosition = activator->GetTransform().GetPosition();
    const Engine::Vector3 position = GetTransform().GetPosition();
    const float dx = activatorPosition.X - position.X;
    const float dy = activatorPosition.Y - position.Y;
    // With an x range of -1 to 1, dx = -1 counts as inside and dx = 1 as outside.
    TrySetActive(Rect.XMin() <= dx && dx < Rect.XMax() && Rect.YMin() <= dy && dy < Rect.YMax());
}

void TriggerZone::OnDisable()
{
    if (_isActive)
    {
        // Cleared before the hook, so IsActive already reads false inside Deactivate; _wasActive
        // stays set.
        _isActive = false;
        Deactivate();
    }
}

void TriggerZone::TrySetActive(bool isActive)
{
    if (isActive == _isActive)
    {
        return;
    }
    _isActive = isActive;
    _wasActive = _wasActive || isActive;
    if (isActive)
    {
        Activate();
    }
    else
    {
        Deactivate();
    }
}

}  // namespace Quorvane::Entities
