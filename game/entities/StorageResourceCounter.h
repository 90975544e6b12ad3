#pragma once

#include <cstdint>

#include "engine/di/EntryPoints.h"
#include "engine/render/WorldTextLabel.h"
#include "engine/scene/Ref.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"
#include "game/entities/ForwardStateController.h"

namespace Quorvane::Entities
{

// A number over an interactive object: what its current and all later states still give, summed
// over every resource type, kept up to date as its controller moves on. Sits on the controller's
// object; initialised by the level scope. Main thread only.
class StorageResourceCounter final : public Core::CoreComponent,
                                     public Core::IAutoInject,
                                     public Engine::DI::IInitializable
{
public:
    // Authored; may be empty.
    Engine::Ref<Engine::WorldTextLabel> TargetText;

    // Shows the sum on the label from now on, unmirrored (see CounterLabel). An object without a
    // controller is reported as an assertion and shows nothing.
    void Initialize() override;

    // The amounts of GetRewardResources of the states from the current one to the end of the
    // list, summed over every type, kept within the 32-bit range.
    static std::int32_t SumRewardsAhead(const StateController::ForwardStateController& controller);

private:
    void Refresh();

    Engine::Ref<StateController::ForwardStateController> _stateController;
};

}  // namespace Quorvane::Entities
