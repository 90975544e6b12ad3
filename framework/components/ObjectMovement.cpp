/*
 * Forwards the component's Awake and Update to its movement, handing over the owning object's
 * transform each time.
 */
#include "framework/components/ObjectMovement.h"

#include "engine/scene/SceneObject.h"

namespace Quorvane::Core
{

void ObjectMovement::Awake()
{
    if (Movement)
    {
        Movement->Initialize(GetTransform());
    }
}

void ObjectMovement::Update()
{
    if (Movement)
    {
        Movement->Animate(GetTransform());
    }
}

}  // namespace Quorvane::Core
