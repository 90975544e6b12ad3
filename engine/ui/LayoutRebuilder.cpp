/*
 * Measures and applies canvas layout by recursion in two directions. GetPreferredSize asks a
 * layout group, which calls back through GetLayoutSize for its children, so sizes are gathered
 * from below. ForceRebuildLayoutImmediate then writes downwards, each rectangle being settled
 * before its children are visited.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Axis.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"

namespace Engine::UI::LayoutRebuilder
{

namespace
{

using EAxis = RectTransform::EAxis;

template <class T>
T* ActiveComponent(const RectTransform& rect)
{
    T* component = rect.GetComponent<T>();
    return component != nullptr && component->IsActiveAndEnabled() ? component : nullptr;
}

}  // namespace

void MarkLayoutDirty(const Component& component)
{
    if (!component.IsDestroyed())
    {
        RectTransform::MarkLayoutDirty(component.GetSceneObject());
    }
}

float GetPreferredSize(const RectTransform& rect, EAxis axis)
{
    // The group comes first, so an active one decides the size even when the object also has a
    // label.
    if (const LayoutGroup* group = ActiveComponent<LayoutGroup>(rect))
    {
        return group->CalculatePreferredSize(axis);
    }
    if (const TextLabel* label = ActiveComponent<TextLabel>(rect))
    {
        return Axis::Get(label->GetPreferredSize(), axis);
    }
    return Axis::Get(rect.GetRect().Size(), axis);
}

float GetLayoutSize(const RectTransform& child, EAxis axis, bool controlledByGroup)
{
    const ContentSizeFitter* fitter = ActiveComponent<ContentSizeFitter>(child);
    if (controlledByGroup || (fitter != nullptr && fitter->Fits(axis)))
    {
        return GetPreferredSize(child, axis);
    }
    return Axis::Get(child.GetRect().Size(), axis);
}

void ForceRebuildLayoutImmediate(RectTransform& rect)
{
    SceneObject& object = rect.GetSceneObject();
    // An inactive object returns before the clearing below, so it keeps its layout mark.
    if (!object.IsActiveInHierarchy())
    {
        return;
    }
    if (const ContentSizeFitter* fitter = ActiveComponent<ContentSizeFitter>(rect))
    {
        // Width goes first because a preferred height can depend on it, as in a flexible grid.
        for (const EAxis axis : {EAxis::Horizontal, EAxis::Vertical})
        {
            if (fitter->Fits(axis))
            {
                const float size = GetPreferredSize(rect, axis);
                if (Axis::Get(rect.GetRect().Size(), axis) != size)
                {
                    rect.SetSizeWithCurrentAnchors(axis, size);
                }
            }
        }
    }
    // Runs after the fitter, since arranging divides up the rectangle the fitter has just sized.
    if (LayoutGroup* group = ActiveComponent<LayoutGroup>(rect))
    {
        group->ArrangeChildren();
    }
    for (SceneObject* child : object.GetChildren())
    {
        // A child without a RectTransform ends the descent, so nothing below it is laid out from
        // here.
        if (RectTransform* childRect = child->GetComponent<RectTransform>())
        {
            ForceRebuildLayoutImmediate(*childRect);
        }
    }
    // Last, since the children's writes mark every rectangle above them.
    rect.ClearLayoutDirty();
}

}  // namespace Engine::UI::LayoutRebuilder
