#pragma once

#include "engine/scene/Ref.h"
#include "game/entities/TargetSceneObjectSelector.h"

namespace Quorvane::Entities::StateController::Actions
{

// Picks an object the designer referenced.
class ReferenceSceneObjectSelector final : public TargetSceneObjectSelector
{
public:
    // Authored.
    Engine::Ref<Engine::SceneObject> Target;

    Engine::SceneObject* GetTarget(Engine::DI::IObjectResolver& /*resolver*/,
                                   States::IState& /*state*/) override
    {
        return Target.Get();
    }
};

}  // namespace Quorvane::Entities::StateController::Actions
