/*
 * Plays the environment effects near a state's object. Execute asks the injected object service
 * for every EnvironmentEffect, passes over the inactive ones and plays those within Radius.
 */
#include "game/entities/StateActionCleanEnvironemnt.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/EnvironmentEffect.h"

namespace Quorvane::Entities::StateController::Actions
{

void StateActionCleanEnvironemnt::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this,
                              &StateActionCleanEnvironemnt::StateActionCleanEnvironemntConstruct);
}

void StateActionCleanEnvironemnt::StateActionCleanEnvironemntConstruct(
    std::shared_ptr<ObjectService> objectService)
{
    _objectService = std::move(objectService);
}

void StateActionCleanEnvironemnt::Execute(States::IState& state)
{
    if (_objectService == nullptr)
    {
        throw Engine::InvalidOperationException("The environment cleaning was not injected");
    }
    const Engine::Vector3 position = state.GetSceneObject().GetTransform().GetPosition();
    for (EnvironmentEffect* effect : _objectService->GetAll<EnvironmentEffect>())
    {
        if (!effect->GetSceneObject().IsActiveInHierarchy())
        {
            continue;
        }
        // Depth orders the level's layers and says nothing about the ground an object stands on.
        const Engine::Vector3 at = effect->GetSceneObject().GetTransform().GetPosition();
        const float dx = at.X - position.X;
        const float dy = at.Y - position.Y;
        // Comparing squares avoids a square root, and the edge counts as inside: with a Radius of
        // 5, an effect 3 across and 4 up gives 25 <= 25 and plays.
        if (dx * dx + dy * dy <= Radius * Radius)
        {
            // Each effect is given the state's position, not its own, so all of them share one
            // centre.
            effect->Play(position);
        }
    }
}

}  // namespace Quorvane::Entities::StateController::Actions
