#pragma once

#include "engine/scene/Ref.h"
#include "framework/core/CoreComponent.h"
#include "game/entities/IStateController.h"
#include "game/level/ITaskTarget.h"

namespace Quorvane::Entities
{

// Makes its object a target of the player's tasks: the task queue and the workers reach the
// object's state controller through it.
class InteractiveObject final : public Core::CoreComponent, public Services::ITaskTarget
{
public:
    // The controller on the same object, looked up on first use and kept. Throws
    // InvalidOperationException when the object has none.
    StateController::IStateController& GetStateController() override;

private:
    Engine::Ref<StateController::IStateController> _stateController;
};

}  // namespace Quorvane::Entities
