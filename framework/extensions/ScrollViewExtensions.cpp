/*
 * Scrolls a view to a target by comparing two positions in the view's local space and writing
 * their difference to the content's anchored position.
 */
#include "framework/extensions/ScrollViewExtensions.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace Quorvane::Core::Extensions
{

void ScrollViewExtensions::SnapTo(Engine::UI::ScrollRect& scrollView, const Engine::RectTransform& target,
                                  float offsetX, float offsetY)
{
    Engine::RectTransform* content = scrollView.GetContent();
    if (content == nullptr)
    {
        return;
    }
    Engine::UI::Canvas::ForceUpdateCanvases(scrollView.GetSceneObject().GetSceneManager());
    const Engine::Transform& view = scrollView.GetTransform();
    const Engine::Vector3 contentPoint = view.InverseTransformPoint(content->GetTransform().GetPosition());
    const Engine::Vector3 targetPoint = view.InverseTransformPoint(target.GetTransform().GetPosition());
    // Content and target scroll together, so their difference does not depend on the current
    // scroll position. With the content at Y 100, the target at Y 40 and an offset of 10, the
    // result is 100 - (40 + 10) = 50.
    content->SetAnchoredPosition(
        {scrollView.GetHorizontal() ? contentPoint.X - (targetPoint.X + offsetX) : 0.0f,
         scrollView.GetVertical() ? contentPoint.Y - (targetPoint.Y + offsetY) : 0.0f});
}

}  // namespace Quorvane::Core::Extensions
