#pragma once

#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/scene/Ref.h"
#include "framework/core/CoreObject.h"
#include "game/ui/level/OverlayAssetRefs.h"
#include "game/ui/level/RecentRequests.h"

namespace Quorvane::Services
{
class ITaskTarget;
}

namespace Quorvane::UI::CoreGame
{

// The error icon that pops up over a level object when a tap on it did not become a task, or when
// its queued task was cancelled because its way became blocked. This first version draws nothing
// yet: it keeps the latest targets it was asked to draw over, so that callers and tests can see
// when the player would be told. One instance per level scope; main thread only.
class UIErrorTaskDrawer final : public Core::CoreObject
{
public:
    // The level layout's record of the error icons' look.
    struct Settings
    {
        // The icon's view.
        OverlayTemplateRef Template;
    };

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Shows one error icon over `target`.
    void Draw(Services::ITaskTarget& target);

    // The latest targets drawn over, oldest first, at most RecentRequests::Capacity; a target
    // destroyed since reads as none.
    const std::vector<Engine::Ref<Services::ITaskTarget>>& GetDrawnTargets() const
    {
        return _drawnTargets.Get();
    }

private:
    RecentRequests<Engine::Ref<Services::ITaskTarget>> _drawnTargets;
};

}  // namespace Quorvane::UI::CoreGame
