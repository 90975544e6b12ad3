#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/WaitUntilConditionBase.h"

namespace Quorvane::Entities::StateController::Conditions
{

// Met when the controller on Target completes, or at the start when it is complete already. A
// target without a controller is reported as an assertion and the condition never signals.
class WaitUntilStateControllerCompleted final : public WaitUntilConditionBase
{
public:
    // Authored: an object that carries a state controller.
    Engine::Ref<Engine::SceneObject> Target;

    void Initialize(States::IState& state) override;
    void Dispose() override { _compositeDisposable->Dispose(); }
    std::vector<Engine::SceneObject*> GetReferencedObjects() const override;
};

}  // namespace Quorvane::Entities::StateController::Conditions
