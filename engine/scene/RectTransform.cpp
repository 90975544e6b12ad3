/*
 * Works out user-interface rectangles from anchors, pivot and size delta whenever they are asked
 * for, recursing up through the parents' rectangles. Only those inputs and a dirty mark are
 * stored; the position lives in the Transform. A setter therefore reads the anchored position and
 * the old rectangle first, applies its change, moves the Transform, and then hands the old
 * rectangle down so that the children can recover their own anchored positions.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/SceneObject.h"

namespace Engine
{

namespace
{

float& AxisOf(Vector2& vector, RectTransform::EAxis axis)
{
    return axis == RectTransform::EAxis::Horizontal ? vector.X : vector.Y;
}

// Exact, unlike the vectors' own comparison, which forgives rounding: any value set is kept.
bool Differs(Vector2 a, Vector2 b)
{
    return a.X != b.X || a.Y != b.Y;
}

bool Differs(const Vector3& a, const Vector3& b)
{
    return a.X != b.X || a.Y != b.Y || a.Z != b.Z;
}

}  // namespace

template <class F>
void RectTransform::ChangeKeepingAnchoredPosition(F&& change)
{
    // These three reads must come before change(), because the reference point and the rectangle
    // derive from the fields it alters. The parent's rectangle does not depend on them, so one
    // copy serves both sides.
    const Rect parentRect = GetParentRect();
    const Vector2 anchored = GetTransform().GetLocalPosition().XY() - ReferencePointIn(parentRect);
    const Rect oldRect = RectIn(parentRect);
    change();
    PlaceIn(parentRect, anchored);
    // A pivot change counts even though the size stays: at width 100, going from pivot 0.5 to 0
    // moves the left edge from -50 to 0, and the children are anchored to that edge.
    if (RectIn(parentRect) != oldRect)
    {
        ChildrenFollow(oldRect);
    }
    MarkLayoutDirty();
}

void RectTransform::SetAnchorMin(Vector2 anchor)
{
    if (Differs(anchor, _anchorMin))
    {
        ChangeKeepingAnchoredPosition([&] { _anchorMin = anchor; });
    }
}

void RectTransform::SetAnchorMax(Vector2 anchor)
{
    if (Differs(anchor, _anchorMax))
    {
        ChangeKeepingAnchoredPosition([&] { _anchorMax = anchor; });
    }
}

void RectTransform::SetPivot(Vector2 pivot)
{
    if (Differs(pivot, _pivot))
    {
        ChangeKeepingAnchoredPosition([&] { _pivot = pivot; });
    }
}

void RectTransform::SetSizeDelta(Vector2 size)
{
    if (Differs(size, _sizeDelta))
    {
        ChangeKeepingAnchoredPosition([&] { _sizeDelta = size; });
    }
}

Vector2 RectTransform::GetAnchoredPosition() const
{
    return GetTransform().GetLocalPosition().XY() - ReferencePointIn(GetParentRect());
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    // The children need no update here: the rectangle is relative to the pivot and does not depend
    // on the local position.
    const Vector3 before = GetTransform().GetLocalPosition();
    PlaceIn(GetParentRect(), position);
    // A layout group places its children itself: a child it placed that is moved by hand goes back
    // at the next pass, as it would have with a pass every frame.
    if (Differs(GetTransform().GetLocalPosition(), before))
    {
        MarkLayoutDirty();
    }
}

void RectTransform::MarkLayoutDirty(SceneObject& object)
{
    // Every rectangle above a marked one is marked as well, so the walk ends at the first one
    // that already is; the object's own mark does not end it, since the object may have just
    // moved under rectangles that are not marked.
    for (SceneObject* current = &object; current != nullptr; current = current->GetParent())
    {
        RectTransform* rect = current->GetComponent<RectTransform>();
        if (rect == nullptr)
        {
            // A plain object in between does not end the walk; rectangles further up are still
            // marked.
            continue;
        }
        if (rect->_layoutDirty && current != &object)
        {
            return;
        }
        rect->_layoutDirty = true;
    }
}

Rect RectTransform::GetRect() const
{
    return RectIn(GetParentRect());
}

Rect RectTransform::GetRectInParentSpace() const
{
    const Rect rect = GetRect();
    const Vector2 offset = GetTransform().GetLocalPosition().XY();
    return {rect.X + offset.X, rect.Y + offset.Y, rect.Width, rect.Height};
}

Rect RectTransform::GetParentRect() const
{
    const SceneObject* parent = GetSceneObject().GetParent();
    const RectTransform* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    // Only the direct parent counts. Its GetRect() asks its own parent in turn, so the cost grows
    // with the depth of the rectangle chain.
    return parentRect != nullptr ? parentRect->GetRect() : Rect();
}

void RectTransform::SetSizeWithCurrentAnchors(EAxis axis, float size)
{
    Vector2 parentSize = GetParentSize();
    Vector2 span = _anchorMax - _anchorMin;
    Vector2 sizeDelta = _sizeDelta;
    // With a parent 800 wide and anchors at 0.25 and 0.75 the span is 400, so a size of 300 stores
    // a delta of -100.
    AxisOf(sizeDelta, axis) = size - AxisOf(span, axis) * AxisOf(parentSize, axis);
    SetSizeDelta(sizeDelta);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    const Rect rect = GetRect();
    const Transform& transform = GetTransform();
    return {transform.TransformPoint({rect.XMin(), rect.YMin(), 0.0f}),
            transform.TransformPoint({rect.XMin(), rect.YMax(), 0.0f}),
            transform.TransformPoint({rect.XMax(), rect.YMax(), 0.0f}),
            transform.TransformPoint({rect.XMax(), rect.YMin(), 0.0f})};
}

Rect RectTransform::RectIn(const Rect& parentRect) const
{
    const Vector2 anchorMin = parentRect.Position() + Vector2::Scale(_anchorMin, parentRect.Size());
    const Vector2 anchorMax = parentRect.Position() + Vector2::Scale(_anchorMax, parentRect.Size());
    const Vector2 size = anchorMax - anchorMin + _sizeDelta;
    // The origin is the pivot, so a width of 200 with pivot 0.25 runs from -50 to 150.
    return {-_pivot.X * size.X, -_pivot.Y * size.Y, size.X, size.Y};
}

Vector2 RectTransform::ReferencePointIn(const Rect& parentRect) const
{
    const Vector2 anchorMin = parentRect.Position() + Vector2::Scale(_anchorMin, parentRect.Size());
    const Vector2 anchorMax = parentRect.Position() + Vector2::Scale(_anchorMax, parentRect.Size());
    // The pivot's fraction of the way between the anchors: for a parent from -400 to 400, anchors
    // 0 and 1 and pivot 0.25, this is -200.
    return anchorMin + Vector2::Scale(anchorMax - anchorMin, _pivot);
}

void RectTransform::PlaceIn(const Rect& parentRect, Vector2 anchoredPosition)
{
    Transform& transform = GetTransform();
    const Vector2 position = ReferencePointIn(parentRect) + anchoredPosition;
    transform.SetLocalPosition({position.X, position.Y, transform.GetLocalPosition().Z});
}

void RectTransform::FollowParentRect(const Rect& oldParentRect)
{
    // The parent already has its new rectangle, but the local position still belongs to the old
    // one. If the parent grows from 800 to 1000 around a centred pivot, a child anchored at its
    // left edge with offset 10 goes from -390 to -490.
    const Vector2 anchored = GetTransform().GetLocalPosition().XY() - ReferencePointIn(oldParentRect);
    const Rect oldRect = RectIn(oldParentRect);
    const Rect parentRect = GetParentRect();
    PlaceIn(parentRect, anchored);
    // The descent ends at a rectangle that did not change, such as one whose anchors coincide,
    // since its size is its delta alone.
    if (RectIn(parentRect) != oldRect)
    {
        ChildrenFollow(oldRect);
    }
}

void RectTransform::ChildrenFollow(const Rect& oldRect)
{
    for (SceneObject* child : GetSceneObject().GetChildren())
    {
        // A child without a RectTransform is passed over with everything below it, as rectangles
        // under it lay out against an empty one.
        if (RectTransform* childRect = child->GetComponent<RectTransform>())
        {
            childRect->FollowParentRect(oldRect);
        }
    }
}

}  // namespace Engine
