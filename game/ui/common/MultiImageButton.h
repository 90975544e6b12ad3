#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Quorvane::UI::Common
{

// A canvas button that tints several graphics (an icon, its frame, its caption) with its colour
// block instead of its one target graphic. Without target graphics it shows no state at all.
class MultiImageButton : public Engine::UI::Button
{
public:
    bool HasGraphics() const { return !TargetGraphics.empty(); }

    // Cross-fades every live target graphic, alpha included and on unscaled time, to the colour
    // block's colour for `state` (opaque white for a value that names no state): at once when
    // `instant`, else over the block's fade duration.
    void DoStateTransition(Engine::UI::ESelectionState state, bool instant) override;

    // Authored.
    std::vector<Engine::Ref<Engine::UI::Graphic>> TargetGraphics;
};

}  // namespace Quorvane::UI::Common
