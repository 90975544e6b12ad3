#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/entities/WaitUntilCompositeCondition.h"

namespace Quorvane::Entities::StateController::Conditions
{

// Met once every member has been met at least once during a run; a member met again counts once.
// Each start begins with none met. Its saved text is {"CompletedConditions":[indices in the order
// they were met]}; a resume adds those to the ones met since its start.
class WaitUntilCompositeAndCondition final : public WaitUntilCompositeCondition
{
public:
    void Initialize(States::IState& state) override;

    std::string Serialize() override;
    // Adds each saved index of a member that is not counted yet, then signals when all are met.
    // An unreadable text, or an index that names no member, is logged and skipped.
    void Deserialize(const std::string& data) override;

    // The indices of the members met, in the order they were met.
    const std::vector<std::int32_t>& GetCompletedConditions() const { return _completedConditions; }

protected:
    void OnConditionMet(std::size_t index) override;

private:
    // Counts `index` once; answers whether it was new.
    bool Count(std::int32_t index);
    void CheckCompletion();

    std::vector<std::int32_t> _completedConditions;
};

}  // namespace Quorvane::Entities::StateController::Conditions
