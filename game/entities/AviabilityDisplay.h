#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/AviabilityDisplayBase.h"

namespace Quorvane::Entities
{

// An "on" or "off" sign over an object that could be tapped: OnState while the level's stock holds
// what the object's current state needs, OffState while it does not.
class AviabilityDisplay final : public AviabilityDisplayBase
{
public:
    // Authored: the two signs; either may be none.
    Engine::Ref<Engine::SceneObject> OnState;
    Engine::Ref<Engine::SceneObject> OffState;

protected:
    void ShowAviability(bool available, StateController::IStateController& controller) override;
};

}  // namespace Quorvane::Entities
