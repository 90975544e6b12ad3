#pragma once

#include "framework/core/ISceneObject.h"

namespace Quorvane::Entities::StateController
{
class IStateController;
}

namespace Quorvane::Services
{

// What a task of the queue works on: an interactive object, reached through its state controller.
class ITaskTarget : public virtual Core::ISceneObject
{
public:
    // The controller on the target's own object.
    virtual Entities::StateController::IStateController& GetStateController() = 0;
};

}  // namespace Quorvane::Services
