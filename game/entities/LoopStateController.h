#pragma once

#include <cstdint>

#include "game/entities/ForwardStateController.h"

namespace Quorvane::Entities::StateController
{

// A controller whose states run in a loop: after its last state L it goes back to
// LoopStartIndex. It never completes by moving on, only when set to L.
class LoopStateController final : public ForwardStateController
{
public:
    // Authored: where the loop goes back to after L.
    std::int32_t LoopStartIndex = 0;

    bool IsFinite() const override { return false; }
    // Moves on to the next state, after L to LoopStartIndex, whether or not the controller
    // completed; raises StateChanged, then rebuilds the outlines when the object's tappability
    // changed. No goal check follows.
    void CompleteCurrentState() override;
    // Some state from the first to L gives `type`.
    bool CanProvideResource(Services::EResourceType type) const override;
};

}  // namespace Quorvane::Entities::StateController
