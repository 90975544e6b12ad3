#pragma once

#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "framework/core/CoreObject.h"
#include "game/level/WayPointsPathSearchResult.h"
#include "game/ui/level/OverlayAssetRefs.h"
#include "game/ui/level/RecentRequests.h"

namespace Quorvane::UI::CoreGame
{

// The trails of knobs that show the player a blocked way, reachable stretch and unreachable stretch
// apart. This first version draws no knob yet: headless, it keeps the latest path search results it
// was asked to draw, so that callers and tests can see which trails would show. One instance per
// level scope; main thread only.
class UIBlockedPathDrawer final : public Core::CoreObject
{
public:
    // The level layout's record of the trails' look.
    struct Settings
    {
        // One knob of a trail, a world sprite.
        OverlayTemplateRef Template;
        // A knob on the stretch the worker can walk.
        OverlaySpriteRef AvailableSprite;
        // A knob beyond the first blocked way point.
        OverlaySpriteRef UnavailableSprite;
    };

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // The knob trail along a blocked result's way points; a result that is not blocked draws
    // nothing.
    void DrawPath(const Services::WayPointsPathSearchResult& result);

    // The results of the latest requests, oldest first, blocked or not; at most
    // RecentRequests::Capacity.
    const std::vector<Services::WayPointsPathSearchResult>& GetPaths() const { return _paths.Get(); }

private:
    RecentRequests<Services::WayPointsPathSearchResult> _paths;
};

}  // namespace Quorvane::UI::CoreGame
