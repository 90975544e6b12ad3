#pragma once

namespace Engine
{
class RectTransform;
}
namespace Engine::UI
{
class ScrollRect;
}

namespace Quorvane::Core::Extensions
{

struct ScrollViewExtensions
{
    // Scrolls `scrollView` so that `target` (a rectangle inside its content) sits at the view's
    // origin, shifted by the offsets: every canvas is laid out first so positions are current,
    // then the content's anchored position is set along the axes the view scrolls on; an axis it
    // does not scroll on gets 0. Nothing happens when the view has no content.
    static void SnapTo(Engine::UI::ScrollRect& scrollView, const Engine::RectTransform& target, float offsetX,
                       float offsetY);
};

}  // namespace Quorvane::Core::Extensions
