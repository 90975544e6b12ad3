#pragma once

#include <string>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/CoreObject.h"
#include "game/ui/level/OverlayAssetRefs.h"
#include "game/ui/level/RecentRequests.h"

namespace Quorvane::UI::CoreGame
{

// Short-lived icons over level objects, each following its object for a second (the task queue
// shows one over every worker of a cancelled task). This first version draws nothing yet: it keeps
// the latest icons it was asked to show, so that callers and tests can see what the player would
// see. One instance per level scope; main thread only.
class UIIconOverObjectService final : public Core::CoreObject
{
public:
    // The level layout's record of the icons' look.
    struct Settings
    {
        // The icon's view.
        OverlayTemplateRef Template;
    };

    // One icon asked for: the object it stands over and the address of its sprite.
    struct ShownIcon
    {
        Engine::Ref<Engine::SceneObject> Object;
        std::string IconAddress;
    };

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Shows the sprite at `iconAddress` over `object` for one second; returns at once.
    void Show(Engine::SceneObject& object, std::string iconAddress);

    // The latest icons asked for, oldest first, at most RecentRequests::Capacity; an object
    // destroyed since reads as none.
    const std::vector<ShownIcon>& GetShownIcons() const { return _shownIcons.Get(); }

private:
    RecentRequests<ShownIcon> _shownIcons;
};

}  // namespace Quorvane::UI::CoreGame
