#pragma once

#include <memory>

#include "game/entities/ObjectService.h"
#include "game/entities/StateActionBase.h"

namespace Quorvane::Entities::StateController::Actions
{

// Plays the environment effects around the state's object, for that object's position.
class StateActionCleanEnvironemnt final : public StateActionBase
{
public:
    // Authored: how far from the state's object, in x and y only, an effect plays (a distance of
    // exactly the radius counts).
    float Radius = 4.0f;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void StateActionCleanEnvironemntConstruct(std::shared_ptr<ObjectService> objectService);

    // Plays every effect of the level whose object is active and within the radius, in scene
    // order. Throws InvalidOperationException before the injection.
    void Execute(States::IState& state) override;

private:
    std::shared_ptr<ObjectService> _objectService;
};

}  // namespace Quorvane::Entities::StateController::Actions
