/*
 * Places each child on a line by its index: Offset 1 and Step 2 along x give 1, 3 and 5.
 */
#include "game/level/PositionDistributeHelper.h"

#include "engine/scene/Transform.h"

namespace Quorvane::Services
{

void PositionDistributeHelper::Distribute()
{
    const Engine::SceneObject& object = GetSceneObject();
    for (int i = 0; i < object.GetChildCount(); ++i)
    {
        object.GetChild(i).GetTransform().SetLocalPosition(Offset + Step * static_cast<float>(i));
    }
}

}  // namespace Quorvane::Services
