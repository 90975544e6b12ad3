#pragma once

#include "game/ui/level/OverlayAssetRefs.h"

namespace Quorvane::UI::CoreGame
{

// The resources that drop from an object and fly to the resource panel. For now it declares the
// record the level layout carries for them.
class UIDroppedResourceService final
{
public:
    // Makes the dropped resources' views.
    class DroppedResourceFactory final
    {
    public:
        // Authored on the level layout, but the views are cloned from the layout's child
        // "item-template" instead, so nothing reads it.
        struct Settings
        {
            OverlayTemplateRef Template;
        };
    };
};

}  // namespace Quorvane::UI::CoreGame
