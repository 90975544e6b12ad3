#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tweens/Ease.h"
#include "game/entities/StateActionBase.h"

namespace Quorvane::Entities::StateController::Actions
{

// Turns an object by an angle about its own axes, on top of its rotation, over a time. The turn is
// not awaited and ends at once when the object is destroyed.
class StateActionRotateTransform final : public StateActionBase
{
public:
    // Authored: the object whose transform turns, the Euler angles in degrees, the seconds and the
    // curve of the turn.
    Engine::Ref<Engine::SceneObject> Transform;
    Engine::Vector3 Degrees{0.0f, 0.0f, 45.0f};
    float Time = 0.5f;
    Engine::Tweens::EEase Ease = Engine::Tweens::EEase::Linear;

    // Throws ArgumentNullException without an object.
    void Execute(States::IState& state) override;
};

}  // namespace Quorvane::Entities::StateController::Actions
