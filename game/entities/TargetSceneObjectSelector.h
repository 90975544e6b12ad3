#pragma once

#include "engine/di/IObjectResolver.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/IState.h"

namespace Quorvane::Entities::StateController::Actions
{

// Picks the object a state action works on, authored inside the action.
class TargetSceneObjectSelector
{
public:
    virtual ~TargetSceneObjectSelector() = default;

    // The object for `state`, looking services up in `resolver`; null when the choice is empty.
    virtual Engine::SceneObject* GetTarget(Engine::DI::IObjectResolver& resolver, States::IState& state) = 0;
};

}  // namespace Quorvane::Entities::StateController::Actions
