#pragma once

#include "game/ui/level/OverlayAssetRefs.h"

namespace Quorvane::UI::CoreGame
{

// The icons at the screen's edge that point to objects out of view. For now it declares the look
// the level layout carries for them.
class UIOffscreenIconService final
{
public:
    // The level layout's record of the icons' look.
    struct Settings
    {
        // The icon's view.
        OverlayTemplateRef Template;
    };
};

}  // namespace Quorvane::UI::CoreGame
