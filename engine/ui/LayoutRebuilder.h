#pragma once

#include "engine/scene/RectTransform.h"

// Layout of canvas user interface: layout groups place and size their children, content-size
// fitters size their own object, both from the preferred sizes below them.
//
// Preferred size along an axis: a layout group's calculated size (padding, children and spacing);
// otherwise a text label's measured text; otherwise the object's current rectangle. Inactive
// objects take no part.
namespace Engine::UI::LayoutRebuilder
{

// Lays out `rect` and everything below it now, top-down: an object's fitter sizes it, then its
// layout group places its children, then each child does the same. Clears the layout mark of every
// rectangle it lays out, also where its own writes set it (RectTransform::IsLayoutDirty).
void ForceRebuildLayoutImmediate(RectTransform& rect);

// Marks the layout around `component`'s object changed, for the canvas above to lay it out again
// (RectTransform::MarkLayoutDirty); does nothing for a destroyed component. Layout components call
// it when a setting that moves the layout changes.
void MarkLayoutDirty(const Component& component);

float GetPreferredSize(const RectTransform& rect, RectTransform::EAxis axis);

// The size a layout group counts for `child` along `axis`: its preferred size when the group
// controls the child's size there or the child's own fitter does, else its current size.
float GetLayoutSize(const RectTransform& child, RectTransform::EAxis axis, bool controlledByGroup);

}  // namespace Engine::UI::LayoutRebuilder
