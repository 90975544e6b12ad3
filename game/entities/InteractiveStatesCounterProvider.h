#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "game/entities/CounterValueProvider.h"
#include "game/entities/ForwardStateController.h"

namespace Quorvane::Entities
{

// Counts the tappable states still ahead of the object: those from the current one to the end of
// its controller's list whose InteractState is Interactable.
class StateControllerCounterDisplay::InteractiveStatesCounterProvider final : public CounterValueProvider
{
public:
    // Follows the state changes of the object's controller. An object without one is reported as
    // an assertion and counts 0.
    void Initialize(Engine::SceneObject& object) override;
    std::int32_t GetValue() const override;

private:
    Engine::Ref<StateController::ForwardStateController> _stateController;
};

}  // namespace Quorvane::Entities
