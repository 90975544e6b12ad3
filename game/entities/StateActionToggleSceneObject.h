#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/StateActionBase.h"

namespace Quorvane::Entities::StateController::Actions
{

// Shows or hides an object of the level.
class StateActionToggleSceneObject final : public StateActionBase
{
public:
    // Authored: the object, and whether it is made active (or inactive).
    Engine::Ref<Engine::SceneObject> Target;
    bool Activate = false;

    // Throws ArgumentNullException without an object.
    void Execute(States::IState& state) override;
};

}  // namespace Quorvane::Entities::StateController::Actions
