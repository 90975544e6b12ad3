#include "game/entities/StateActionRotateTransform.h"

#include "engine/core/Exceptions.h"
#include "engine/tweens/TransformTweens.h"

namespace Quorvane::Entities::StateController::Actions
{

void StateActionRotateTransform::Execute(States::IState& /*state*/)
{
    if (!Transform)
    {
        throw Engine::ArgumentNullException("Transform");
    }
    // The transform tween is linked to its object, so it dies with it.
    Engine::Tweens::DoRotate(Transform->GetTransform(), Degrees, Time,
                             Engine::Tweens::ERotateMode::LocalAxisAdd)
        .SetEase(Ease);
}

}  // namespace Quorvane::Entities::StateController::Actions
