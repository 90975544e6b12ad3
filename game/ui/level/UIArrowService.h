#pragma once

#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/scene/Ref.h"
#include "framework/core/CoreObject.h"
#include "game/level/ITaskTarget.h"
#include "game/ui/level/OverlayAssetRefs.h"
#include "game/ui/level/RecentRequests.h"

namespace Quorvane::UI::CoreGame
{

// The warning arrows that point the player to the object blocking a way. This first version shows
// no arrow yet: headless, it keeps the latest objects it was asked to point to, so that callers and
// tests can see which arrows would show. One instance per level scope; main thread only.
class UIArrowService final : public Core::CoreObject
{
public:
    // The level layout's record of the arrows' look.
    struct Settings
    {
        // The arrow's view.
        OverlayTemplateRef Template;
        // The sprite every arrow shows.
        OverlaySpriteRef WarningSprite;
    };

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // A warning arrow over the target, unless one is shown for it already.
    void ShowWarning(Services::ITaskTarget& target);

    // The targets of the latest requests, oldest first, at most RecentRequests::Capacity; an entry
    // reads none once its target is gone.
    const std::vector<Engine::Ref<Services::ITaskTarget>>& GetWarnings() const { return _warnings.Get(); }

private:
    RecentRequests<Engine::Ref<Services::ITaskTarget>> _warnings;
};

}  // namespace Quorvane::UI::CoreGame
