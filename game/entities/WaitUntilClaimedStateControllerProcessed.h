#pragma once

#include <cstdint>
#include <memory>

#include "game/entities/WaitUntilConditionBase.h"

namespace Quorvane::Entities::StateController::Conditions
{

// Met when the controller this object claimed (its key in the hosting controller's variable
// "WaitUntilClaimTarget") has changed state WaitStates times, or is complete already; every
// further change meets it again while it runs. The count is the authored field itself: it goes on
// from where an earlier visit left it. The start throws ArgumentException "Variable is empty"
// without a key and "Object not found" when no controller has it.
class WaitUntilClaimedStateControllerProcessed final : public WaitUntilConditionBase
{
public:
    // Authored: the changes still to wait for.
    std::int32_t WaitStates = 1;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void WaitUntilClaimedStateControllerProcessedConstruct(Engine::DI::IObjectResolver& resolver);

    void Initialize(States::IState& state) override;
    void Dispose() override;

private:
    // Weak: a condition must not keep its level's scope.
    std::weak_ptr<Engine::DI::IObjectResolver> _resolver;
};

}  // namespace Quorvane::Entities::StateController::Conditions
