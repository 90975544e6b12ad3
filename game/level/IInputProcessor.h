#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"

namespace Quorvane::Services
{

// What the level makes of the player's pointer once the tap-and-drag controller has told taps
// from drags. Main thread only.
class IInputProcessor
{
public:
    virtual ~IInputProcessor() = default;

    // The pointer moved onto `target`.
    virtual void ProcessSelection(Engine::SceneObject& target) = 0;
    // The pointer left the object it was over.
    virtual void ProcessDeselection() = 0;
    // A tap at `worldPoint` on `target`, or on nothing.
    virtual void ProcessAction(const Engine::Vector3& worldPoint, Engine::SceneObject* target) = 0;
};

}  // namespace Quorvane::Services
