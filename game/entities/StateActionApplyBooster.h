#pragma once

#include <memory>

#include "game/data/DataObjects.h"
#include "game/economy/ICoreTimeBoosterController.h"
#include "game/entities/StateActionBase.h"

namespace Quorvane::Entities::StateController::Actions
{

// Starts a timed booster in the level, or sets a running one's time left.
class StateActionApplyBooster final : public StateActionBase
{
public:
    // Authored: the booster and the seconds it runs.
    DataObjects::FromBalancy::BoosterType BoosterType =
        DataObjects::FromBalancy::BoosterType::ResourceDelivery;
    float Timeout = 0.0f;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void StateActionApplyBoosterConstruct(std::shared_ptr<Services::ICoreTimeBoosterController> boosters);

    // Throws InvalidOperationException before the injection.
    void Execute(States::IState& state) override;

private:
    std::shared_ptr<Services::ICoreTimeBoosterController> _boosters;
};

}  // namespace Quorvane::Entities::StateController::Actions
