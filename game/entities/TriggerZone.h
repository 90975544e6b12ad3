#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Quorvane::Entities
{

// Marks the object that trigger zones follow (in a level, what the camera is about). A level holds
// one.
class TriggerZoneActivator final : public Engine::Component
{
};

// An axis-aligned rectangle of the level, relative to its object's position: active while the
// level's activator stands inside it (lower edges inside, upper edges outside), inactive when it
// leaves or when the zone's object is switched off or destroyed. The activator is found when the
// zone wakes, among every activator of the loaded scenes; a level without one logs that once, from
// its first zone, and its zones stay inactive. Main thread only.
class TriggerZone : public Engine::Component
{
public:
    // Authored: x min, y min, width and height, relative to the object's position.
    Engine::Rect Rect;

    void Awake() override;
    // Applies the activator's position of this frame.
    void Update() override;
    void OnDisable() override;

    bool IsActive() const { return _isActive; }
    // The zone has been active at least once.
    bool WasActive() const { return _wasActive; }
    // Moves to `isActive` by the zone's rule: a change sets the flag, marks the zone as having been
    // active when it becomes active, and calls Activate or Deactivate.
    void TrySetActive(bool isActive);

protected:
    virtual void Activate() {}
    virtual void Deactivate() {}

private:
    Engine::Ref<TriggerZoneActivator> _activator;
    bool _isActive = false;
    bool _wasActive = false;
};

}  // namespace Quorvane::Entities
