/*
 * Keeps a list of panels taken from a scroll view's content and eases the content until the
 * current panel is centred. Dragging suspends the snap and lets LateUpdate track the nearest
 * panel; the release picks a target through GoTo, and LateUpdate then closes the distance frame by
 * frame. Changes of the current index go through SetCurrent, which raises the event. The list
 * holds references to the panels, so one destroyed since the last Refresh leaves an empty entry
 * that the methods have to allow for.
 */
#include "engine/ui/ScrollSnapList.h"

#include <cmath>
#include <limits>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI
{

namespace
{

// Within this distance (viewport units) of the centre a snap lands exactly and ends.
constexpr float LandingDistance = 0.5f;

}  // namespace

void ScrollSnapList::Awake()
{
    Refresh();
}

void ScrollSnapList::Refresh()
{
    _panels.clear();
    const ScrollRect* scroll = GetScrollRect();
    if (RectTransform* content = scroll != nullptr ? scroll->GetContent() : nullptr)
    {
        for (SceneObject* child : content->GetSceneObject().GetChildren())
        {
            _panels.emplace_back(child);
        }
        // The panels need their final places before LateUpdate measures the offset to the current
        // one.
        LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }
    // A current index of 4 with 3 panels left becomes 2, and -1 becomes 0 as soon as there is a
    // panel.
    SetCurrent(_panels.empty() ? -1 : Mathf::Clamp(_current, 0, GetPanelCount() - 1));
    _snapping = _current >= 0;
}

SceneObject& ScrollSnapList::GetPanel(int index) const
{
    ThrowIfOutOfRange(index);
    SceneObject* panel = _panels[static_cast<std::size_t>(index)].Get();
    if (panel == nullptr)
    {
        throw InvalidOperationException(
            "The panel was destroyed; refresh the list after changing its content");
    }
    return *panel;
}

SceneObject& ScrollSnapList::RemovePanel(int index)
{
    // Throws for a bad index or a destroyed panel before anything has changed.
    SceneObject& panel = GetPanel(index);
    panel.SetParent(nullptr);
    _panels.erase(_panels.begin() + index);
    // Panels behind the removed one move down by one: with current 3, removing 1 makes it 2, still
    // the same panel. If the current panel itself was last, the clamp below picks the new last
    // one.
    const int current = _current > index ? _current - 1 : _current;
    SetCurrent(_panels.empty() ? -1 : Mathf::Clamp(current, 0, GetPanelCount() - 1));
    _snapping = _current >= 0;
    return panel;
}

void ScrollSnapList::GoTo(int index)
{
    ThrowIfOutOfRange(index);
    if (ScrollRect* scroll = GetScrollRect())
    {
        // Leftover inertia would keep moving the content against the snap.
        scroll->StopMovement();
    }
    SetCurrent(index);
    _snapping = true;
}

void ScrollSnapList::SetSnapSpeed(float speed)
{
    // Written as a negation so that NaN is rejected too.
    if (!(speed > 0.0f))
    {
        throw ArgumentOutOfRangeException("The snap speed must be positive");
    }
    _snapSpeed = speed;
}

void ScrollSnapList::OnBeginDrag(const PointerEventData&)
{
    _dragging = true;
    _snapping = false;
}

void ScrollSnapList::OnEndDrag(const PointerEventData&)
{
    _dragging = false;
    const int nearest = NearestPanel();
    if (nearest >= 0)
    {
        GoTo(nearest);
    }
}

void ScrollSnapList::LateUpdate()
{
    if (_dragging)
    {
        const int nearest = NearestPanel();
        if (nearest >= 0)
        {
            SetCurrent(nearest);
        }
        return;
    }
    const ScrollRect* scroll = GetScrollRect();
    RectTransform* content = scroll != nullptr ? scroll->GetContent() : nullptr;
    if (!_snapping || _current < 0 || content == nullptr)
    {
        return;
    }
    const float offset = OffsetToCentre(_current);
    // With speed 10 and a delta of 0.02 s the fraction is 0.2, so an offset of 100 gives a step of
    // 20 and leaves 80 for later frames. The clamp prevents overshooting after a long frame.
    const float fraction = Mathf::Clamp01(_snapSpeed * Runtime::Current().GetLoop().Time().UnscaledDeltaTime);
    float step = offset * fraction;
    // A fraction of the remaining way alone would only approach the centre, so the last bit is
    // taken whole. A destroyed panel has offset 0 and ends the snap here.
    if (std::abs(offset - step) <= LandingDistance)
    {
        step = offset;
        _snapping = false;
    }
    Vector2 position = content->GetAnchoredPosition();
    (Axis() == RectTransform::EAxis::Horizontal ? position.X : position.Y) += step;
    content->SetAnchoredPosition(position);
}

RectTransform::EAxis ScrollSnapList::Axis() const
{
    const ScrollRect* scroll = GetScrollRect();
    // With both axes on, or neither, the list is horizontal.
    const bool vertical = scroll != nullptr && scroll->GetVertical() && !scroll->GetHorizontal();
    return vertical ? RectTransform::EAxis::Vertical : RectTransform::EAxis::Horizontal;
}

float ScrollSnapList::OffsetToCentre(int index) const
{
    const ScrollRect* scroll = GetScrollRect();
    const RectTransform* viewport = scroll != nullptr ? scroll->GetViewport() : nullptr;
    const SceneObject* panel = _panels[static_cast<std::size_t>(index)].Get();
    const RectTransform* panelRect = panel != nullptr ? panel->GetComponent<RectTransform>() : nullptr;
    if (viewport == nullptr || panelRect == nullptr)
    {
        return 0.0f;
    }
    const Vector3 panelCentre =
        panelRect->GetTransform().TransformPoint(Vector3(panelRect->GetRect().Center()));
    // Viewport centre minus panel centre, so the sign is the way the content must move: a panel 30
    // to the right gives -30.
    const Vector2 offset =
        viewport->GetRect().Center() - viewport->GetTransform().InverseTransformPoint(panelCentre).XY();
    return Axis() == RectTransform::EAxis::Horizontal ? offset.X : offset.Y;
}

int ScrollSnapList::NearestPanel() const
{
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < GetPanelCount(); ++i)
    {
        // OffsetToCentre returns 0 for a destroyed panel, which would otherwise win as the
        // nearest.
        if (_panels[static_cast<std::size_t>(i)].Get() == nullptr)
        {
            continue;
        }
        const float distance = std::abs(OffsetToCentre(i));
        if (distance < best)
        {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void ScrollSnapList::SetCurrent(int index)
{
    if (_current == index)
    {
        return;
    }
    // Stored before the event so that handlers reading GetCurrentPanel get the new index.
    _current = index;
    _onPanelChanged.Invoke(index);
}

void ScrollSnapList::ThrowIfOutOfRange(int index) const
{
    if (index < 0 || index >= GetPanelCount())
    {
        throw ArgumentOutOfRangeException("Panel index is out of range");
    }
}

}  // namespace Engine::UI
