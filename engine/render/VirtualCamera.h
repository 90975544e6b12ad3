#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine
{

class Camera;

// A placement the real camera can take: the object's position and a lens (orthographic size), with
// a priority and an optional follow target. A level holds several (a whole-screen view, a follow
// view, a spotlight) and switches between them by enabling and disabling them or by changing their
// priorities; its own transform may be moved freely (drags, shakes). It steers nothing by itself:
// the CameraBrain on the real camera picks one each frame.
class VirtualCamera final : public Component
{
public:
    int GetPriority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    float GetOrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    // The object to keep centred, or null. Held weakly: a destroyed target reads as none.
    Transform* GetFollow() const;
    void SetFollow(Transform* target);

private:
    Ref<SceneObject> _follow;
    int _priority = 10;
    float _orthographicSize = 5.0f;
};

// Drives the Camera on its object from the virtual cameras. At every LateUpdate it takes the live
// virtual camera with the highest priority (enabled, its object active in the hierarchy; among equal
// priorities the first in the scene manager's search order), moves that virtual camera onto its
// follow target in x and y (keeping its own z) when it has one, and then puts the real camera at
// the virtual camera's position with its orthographic size. With no live virtual camera the camera
// stays where it is. The switch is immediate: there is no damping or blending between placements.
class CameraBrain final : public Component
{
public:
    // The virtual camera chosen at the last LateUpdate, or null.
    VirtualCamera* GetActiveVirtualCamera() const { return _active.Get(); }

    void LateUpdate() override;

private:
    Ref<VirtualCamera> _active;
};

}  // namespace Engine
