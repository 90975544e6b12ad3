#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "game/entities/WaitUntilConditionBase.h"

namespace Quorvane::Entities::StateController::Conditions
{

// The shared part of the conditions made of further conditions: it injects, starts and stops its
// members with itself. Each member is listened to before it starts, so a member met during its
// own start counts; once the composite's run was stopped (its state ended on such a signal), no
// further member is started.
class WaitUntilCompositeCondition : public WaitUntilConditionBase
{
public:
    // Authored; empty entries are skipped.
    std::vector<std::shared_ptr<WaitUntilConditionBase>> Conditions;

    // Injects each member in order.
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Starts each member in array order, telling OnConditionMet of each of its signals.
    void Initialize(States::IState& state) override;
    // Ends the listeners, then stops each member.
    void Dispose() override;
    // The members' referenced objects, in order.
    std::vector<Engine::SceneObject*> GetReferencedObjects() const override;

protected:
    // The member at `index` signalled.
    virtual void OnConditionMet(std::size_t index) = 0;
};

}  // namespace Quorvane::Entities::StateController::Conditions
