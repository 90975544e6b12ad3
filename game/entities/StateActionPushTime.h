#pragma once

#include <cstdint>
#include <memory>

#include "game/entities/StateActionBase.h"
#include "game/level/TimeService.h"

namespace Quorvane::Entities::StateController::Actions
{

// Gives the level's clock more time.
class StateActionPushTime final : public StateActionBase
{
public:
    // Authored.
    std::int32_t Seconds = 0;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void StateActionPushTimeConstruct(std::shared_ptr<Services::TimeService> timeService);

    // Throws InvalidOperationException before the injection.
    void Execute(States::IState& state) override;

private:
    std::shared_ptr<Services::TimeService> _timeService;
};

}  // namespace Quorvane::Entities::StateController::Actions
