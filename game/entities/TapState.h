#pragma once

#include <memory>

#include "engine/di/IObjectResolver.h"
#include "game/entities/State.h"

namespace Quorvane::Services
{
class CoreGameInputProcessor;
}

namespace Quorvane::Entities::StateController::States
{

// A state that the player ends with a tap on its own object (a chest opened by hand). It makes no
// task: its injection makes it not interactable, so the tap processing turns no tap into a task.
// While it is entered, a tap on any other object's state leaves it as it is. Injected by the level
// scope; main thread only.
class TapState final : public State
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void TapStateConstruct(std::shared_ptr<Services::CoreGameInputProcessor> inputProcessor);

    // Listens, until the state is left, to every tapped state; a tap on this state's own object
    // completes it.
    void Enter() override;

    // Completes the state.
    void OnStateClick() { CompleteState(); }

private:
    std::shared_ptr<Services::CoreGameInputProcessor> _inputProcessor;
};

}  // namespace Quorvane::Entities::StateController::States
