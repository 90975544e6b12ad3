#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Quorvane::Services
{

// The pointer messages of a scope's bus, published by MouseInputService in the per-frame update.
// A target is held weakly: once its object is destroyed it reads none.

// The primary button went down this frame, on `Target`, or on nothing.
struct EventInputDown
{
    Engine::Ref<Engine::SceneObject> Target;

    // A press on empty space (or, while the input is locked, anywhere but the lock's children).
    bool IsEmptyClick() const { return !Target; }
};

// The primary button went up this frame.
struct EventInputUp
{
};

// The pointer is now over `Target`, having been over nothing or over another object.
struct EventInputOver
{
    Engine::Ref<Engine::SceneObject> Target;
};

// The pointer is no longer over `Target`.
struct EventInputOut
{
    Engine::Ref<Engine::SceneObject> Target;
};

}  // namespace Quorvane::Services
