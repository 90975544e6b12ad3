#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI
{

// Sizes its object's rectangle to the object's preferred size (see LayoutRebuilder) along the
// axes it fits, keeping the anchors and the pivot. Applied whenever the layout is rebuilt; a change
// of a fit mode marks the layout.
class ContentSizeFitter final : public Component
{
public:
    enum class EFitMode
    {
        Unconstrained,
        PreferredSize,
    };

    EFitMode GetHorizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(EFitMode mode)
    {
        _horizontalFit = mode;
        LayoutRebuilder::MarkLayoutDirty(*this);
    }
    EFitMode GetVerticalFit() const { return _verticalFit; }
    void SetVerticalFit(EFitMode mode)
    {
        _verticalFit = mode;
        LayoutRebuilder::MarkLayoutDirty(*this);
    }

    bool Fits(RectTransform::EAxis axis) const
    {
        return (axis == RectTransform::EAxis::Horizontal ? _horizontalFit : _verticalFit) ==
               EFitMode::PreferredSize;
    }

private:
    EFitMode _horizontalFit = EFitMode::Unconstrained;
    EFitMode _verticalFit = EFitMode::Unconstrained;
};

}  // namespace Engine::UI
