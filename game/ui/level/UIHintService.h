#pragma once

#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/scene/Ref.h"
#include "framework/core/CoreObject.h"
#include "game/ui/level/EHintType.h"
#include "game/ui/level/RecentRequests.h"

namespace Quorvane::Entities::StateController::States
{
class IState;
}

namespace Quorvane::UI::CoreGame
{

// The speech-bubble hints next to an interactive object: what is missing, or that the way is
// blocked. This first version shows no bubble yet: headless, it keeps the latest requests, so that
// callers and tests can see which hints would show. One instance per level scope; main thread only.
class UIHintService final : public Core::CoreObject
{
public:
    using IState = Entities::StateController::States::IState;

    // One request, as it was asked.
    struct HintRequest
    {
        // Reads none once the state is gone.
        Engine::Ref<IState> State;
        EHintType Type = EHintType::None;
    };

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // The bubble of hint type `type` next to the state's object, in place of the one shown; `None`
    // shows nothing and leaves the shown one.
    void ShowHint(IState& state, EHintType type);

    // The latest requests, oldest first; at most RecentRequests::Capacity.
    const std::vector<HintRequest>& GetRequests() const { return _requests.Get(); }

private:
    RecentRequests<HintRequest> _requests;
};

}  // namespace Quorvane::UI::CoreGame
