#pragma once

#include "engine/scene/Component.h"

namespace Engine::UI
{

// Clips what is drawn below its object to the object's graphic. Ray casts follow the clipping:
// below an active, enabled mask only points inside its rectangle hit anything; the mask's own
// graphic is hit as usual, drawn or not.
class Mask final : public Component
{
public:
    // Whether the graphic that shapes the mask is drawn itself.
    bool GetShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool show) { _showMaskGraphic = show; }

private:
    bool _showMaskGraphic = true;
};

// Clips what is drawn below its object to the object's rectangle, without a graphic. Ray casts
// follow the clipping as for Mask.
class RectMask2D final : public Component
{
};

}  // namespace Engine::UI
