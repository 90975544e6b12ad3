#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/WaitUntilConditionBase.h"

namespace Quorvane::Entities::StateController::Conditions
{

// Met when the state on Target is left. A target without a state is reported as an assertion and
// the condition never signals.
class WaitUntilStateCompleted final : public WaitUntilConditionBase
{
public:
    // Authored: an object that carries a state.
    Engine::Ref<Engine::SceneObject> Target;

    void Initialize(States::IState& state) override;
    void Dispose() override { _compositeDisposable->Dispose(); }
    std::vector<Engine::SceneObject*> GetReferencedObjects() const override;
};

}  // namespace Quorvane::Entities::StateController::Conditions
