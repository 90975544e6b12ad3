#pragma once

#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "framework/core/CoreObject.h"
#include "game/ui/level/EHintType.h"
#include "game/ui/level/OverlayAssetRefs.h"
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

    // The bubble frames of one hint type, one per side of the object the bubble sits on.
    struct HintSet
    {
        OverlayTemplateRef Down;
        OverlayTemplateRef Up;
        OverlayTemplateRef Left;
        OverlayTemplateRef Right;
        OverlayTemplateRef UpRight;
        OverlayTemplateRef DownRight;
        OverlayTemplateRef DownLeft;
        OverlayTemplateRef UpLeft;
    };

    // The level layout's record of the hint bubbles' look.
    struct Settings
    {
        // Screen fractions: a bubble turns away from an edge nearer than this, x for the left and
        // right edges, y for the bottom and top.
        Engine::Vector2 DirectionPadding;
        // A row of cells, and one cell of an icon and a text.
        OverlayTemplateRef RowTemplate;
        OverlayTemplateRef StandardIconAndTextTemplate;
        // The text colour of gains, and of costs and shortages.
        Engine::Color DefaultPlusColor{0.3490196f, 0.1647059f, 0.1294118f, 1.0f};
        Engine::Color DefaultMinusColor{0.5333334f, 0.01176471f, 0.01176471f, 1.0f};
        HintSet Standard;
        HintSet PathError;
        HintSet NoResources;
        HintSet Secret;
    };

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
