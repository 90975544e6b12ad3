/*
 * Scrolls a content rectangle by changing its anchored position, with its bounds measured in the
 * viewport's local space. A drag stores where the pointer and the content started, and its events
 * move the content through MoveContent, which applies the axis switches and clamping. LateUpdate
 * derives a velocity from that motion and, after the release, spends it through MoveContent too.
 * The normalized setters use MoveAlong instead, which ignores both the switches and the movement
 * type.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Axis.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI
{

namespace
{

using EAxis = RectTransform::EAxis;

// Below this speed (content units per second) inertia stops the content.
constexpr float RestingSpeed = 1.0f;
// How fast the drag velocity follows the content's actual motion, per second.
constexpr float VelocityFollowRate = 10.0f;

}  // namespace

RectTransform* ScrollRect::GetViewport() const
{
    RectTransform* viewport = _viewport.Get();
    return viewport != nullptr ? viewport : GetComponent<RectTransform>();
}

void ScrollRect::SetDecelerationRate(float rate)
{
    // The decay in LateUpdate relies on this range: a rate above 1 would make the velocity grow,
    // and a negative one raised to a fractional power gives NaN.
    _decelerationRate = Mathf::Clamp01(rate);
}

Rect ScrollRect::GetContentBounds() const
{
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = GetViewport();
    if (content == nullptr || viewport == nullptr)
    {
        return {};
    }
    // The extremes start reversed so that the first corner replaces both. Taking the box around
    // the corners gives rotated content an axis-aligned rectangle too.
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vector3& corner : content->GetWorldCorners())
    {
        const Vector2 local = viewport->GetTransform().InverseTransformPoint(corner).XY();
        min = {std::min(min.X, local.X), std::min(min.Y, local.Y)};
        max = {std::max(max.X, local.X), std::max(max.Y, local.Y)};
    }
    return {min.X, min.Y, max.X - min.X, max.Y - min.Y};
}

Vector2 ScrollRect::GetNormalizedPosition() const
{
    const RectTransform* viewport = GetViewport();
    if (_content.Get() == nullptr || viewport == nullptr)
    {
        return Vector2::Zero();
    }
    const Rect bounds = GetContentBounds();
    const Rect view = viewport->GetRect();
    Vector2 normalized;
    for (const EAxis axis : {EAxis::Horizontal, EAxis::Vertical})
    {
        // With content 300 wide at -50 and a view 100 wide at 0, the range is 200 and the result
        // 50 / 200 = 0.25. It is not clamped: content past an edge reads below 0 or above 1.
        const float range = Axis::Get(bounds.Size(), axis) - Axis::Get(view.Size(), axis);
        if (range > 0.0f)
        {
            Axis::Ref(normalized, axis) =
                (Axis::Get(view.Position(), axis) - Axis::Get(bounds.Position(), axis)) / range;
        }
    }
    return normalized;
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    SetHorizontalNormalizedPosition(position.X);
    SetVerticalNormalizedPosition(position.Y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position)
{
    const Rect bounds = GetContentBounds();
    const RectTransform* viewport = GetViewport();
    // Without a viewport the bounds are empty and the range is 0, so the dereference below is not
    // reached.
    const float range = bounds.Width - (viewport != nullptr ? viewport->GetRect().Width : 0.0f);
    if (_content.Get() != nullptr && range > 0.0f)
    {
        // Solves GetNormalizedPosition for the content's edge: with range 200, view at 0 and
        // bounds at -50, position 0.5 wants the edge at -100, a delta of -50.
        MoveAlong(EAxis::Horizontal, viewport->GetRect().X - position * range - bounds.X);
    }
}

void ScrollRect::SetVerticalNormalizedPosition(float position)
{
    const Rect bounds = GetContentBounds();
    const RectTransform* viewport = GetViewport();
    const float range = bounds.Height - (viewport != nullptr ? viewport->GetRect().Height : 0.0f);
    if (_content.Get() != nullptr && range > 0.0f)
    {
        MoveAlong(EAxis::Vertical, viewport->GetRect().Y - position * range - bounds.Y);
    }
}

void ScrollRect::MoveAlong(EAxis axis, float delta)
{
    RectTransform& content = *_content;
    Vector2 position = content.GetAnchoredPosition();
    Axis::Ref(position, axis) += delta;
    content.SetAnchoredPosition(position);
}

Vector2 ScrollRect::ClampDelta(Vector2 delta) const
{
    const Rect bounds = GetContentBounds();
    const Rect view = GetViewport()->GetRect();
    const Vector2 pivot = _content->GetPivot();
    for (const EAxis axis : {EAxis::Horizontal, EAxis::Vertical})
    {
        // For a view from 0 to 100 and content 300 wide at -150, a delta of -80 asks for -230; the
        // limits are -200 and 0, so the move becomes -50. Content 40 wide with pivot 0.5 goes to
        // 30 whatever the delta.
        const float size = Axis::Get(bounds.Size(), axis);
        const float viewMin = Axis::Get(view.Position(), axis);
        const float viewSize = Axis::Get(view.Size(), axis);
        const float min = Axis::Get(bounds.Position(), axis);
        // Larger content keeps the viewport covered; smaller content sits where its pivot says.
        const float target =
            size > viewSize ? Mathf::Clamp(min + Axis::Get(delta, axis), viewMin + viewSize - size, viewMin)
                            : viewMin + (viewSize - size) * Axis::Get(pivot, axis);
        Axis::Ref(delta, axis) = target - min;
    }
    return delta;
}

Vector2 ScrollRect::MoveContent(Vector2 delta)
{
    if (_content.Get() == nullptr || GetViewport() == nullptr)
    {
        return Vector2::Zero();
    }
    delta = {_horizontal ? delta.X : 0.0f, _vertical ? delta.Y : 0.0f};
    if (_movementType == EMovementType::Clamped)
    {
        delta = ClampDelta(delta);
        // ClampDelta can return a move for an axis that was given 0, such as bringing small
        // content to its pivot place, so switched-off axes are zeroed again.
        delta = {_horizontal ? delta.X : 0.0f, _vertical ? delta.Y : 0.0f};
    }
    if (delta != Vector2::Zero())
    {
        _content->SetAnchoredPosition(_content->GetAnchoredPosition() + delta);
    }
    return delta;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data)
{
    const RectTransform* viewport = GetViewport();
    if (_content.Get() == nullptr || viewport == nullptr)
    {
        return;
    }
    _dragging = true;
    _velocity = Vector2::Zero();
    _pointerStart = ScreenPointToLocalPoint(*viewport, data.Position);
    _contentStart = _content->GetAnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data)
{
    if (!_dragging || _content.Get() == nullptr)
    {
        return;
    }
    const Vector2 pointer = ScreenPointToLocalPoint(*GetViewport(), data.Position);
    // Worked out from the start of the drag, not from the last event, so moves cut short by
    // clamping do not add up and the content stays matched to the pointer.
    const Vector2 target = _contentStart + (pointer - _pointerStart);
    MoveContent(target - _content->GetAnchoredPosition());
}

void ScrollRect::OnEndDrag(const PointerEventData&)
{
    _dragging = false;
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = _content.Get();
    if (content == nullptr)
    {
        return;
    }
    const float dt = Runtime::Current().GetLoop().Time().UnscaledDeltaTime;
    if (_dragging && _inertia && dt > 0.0f)
    {
        // Measures what the content really did since the last LateUpdate, clamping included. At dt
        // 0.02 the velocity then goes 0.2 of the way to this value.
        const Vector2 frameVelocity = (content->GetAnchoredPosition() - _previousContentPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, frameVelocity, dt * VelocityFollowRate);
    }
    else if (!_dragging && _velocity != Vector2::Zero())
    {
        if (!_inertia)
        {
            _velocity = Vector2::Zero();
        }
        else
        {
            // The power makes the decay independent of the frame rate: with a rate of 0.25, two
            // steps of 0.5 s halve the velocity twice, the same as one step of 1 s.
            _velocity *= std::pow(_decelerationRate, dt);
            _velocity = {std::abs(_velocity.X) < RestingSpeed ? 0.0f : _velocity.X,
                         std::abs(_velocity.Y) < RestingSpeed ? 0.0f : _velocity.Y};
            const Vector2 wanted = _velocity * dt;
            const Vector2 moved = MoveContent(wanted);
            // A clamped edge stops the motion along its axis.
            _velocity = {moved.X == wanted.X ? _velocity.X : 0.0f, moved.Y == wanted.Y ? _velocity.Y : 0.0f};
        }
    }
    // Also updated while no drag runs, so that the first frame of a drag does not measure motion
    // since an earlier one.
    _previousContentPosition = content->GetAnchoredPosition();
}

void ScrollRect::OnDisable()
{
    _dragging = false;
    _velocity = Vector2::Zero();
}

}  // namespace Engine::UI
