#pragma once

#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "framework/core/CoreObject.h"
#include "game/level/ITaskTarget.h"
#include "game/level/Resources.h"
#include "game/ui/level/OverlayAssetRefs.h"
#include "game/ui/level/RecentRequests.h"

namespace Quorvane::UI::CoreGame
{

// The signed amounts that rise where resources change hands: over an object's task target, or from
// a world point. This first version shows no pop-up yet: headless, it keeps the latest requests, so
// that callers and tests can see which amounts would rise where. One instance per level scope; main
// thread only.
class UIFloatingResourceService final : public Core::CoreObject
{
public:
    // The level layout's record of the rising amounts' look.
    struct Settings
    {
        // The pop-up's view.
        OverlayTemplateRef Template;
        // The text colour of gains.
        Engine::Color DefaultPlusColor{0.3490196f, 0.1647059f, 0.1294118f, 1.0f};
        // The text colour of losses.
        Engine::Color DefaultMinusColor{0.5333334f, 0.01176471f, 0.01176471f, 1.0f};
    };

    // One request, as it was asked: over a target, or from a point.
    struct ShowRequest
    {
        // None for a request from a point, and once the target is gone.
        Engine::Ref<Services::ITaskTarget> Target;
        // The world point of a request from a point; zero for one over a target.
        Engine::Vector3 Position;
        Services::Resources Resources;
    };

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // The non-zero amounts of `resources`, rising over the target's current state.
    void Show(Services::ITaskTarget& target, const Services::Resources& resources);
    // The non-zero amounts of `resources`, rising from the world point `position`.
    void Show(Engine::Vector3 position, const Services::Resources& resources);

    // The latest requests, oldest first; at most RecentRequests::Capacity.
    const std::vector<ShowRequest>& GetRequests() const { return _requests.Get(); }

private:
    RecentRequests<ShowRequest> _requests;
};

}  // namespace Quorvane::UI::CoreGame
