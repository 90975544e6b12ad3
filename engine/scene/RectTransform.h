#pragma once

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine
{

// The layout rectangle of a user-interface object, beside its Transform: anchors and pivot as
// fractions of the parent's rectangle, the position of the pivot relative to the anchors, and the
// size relative to the anchors' span. The defaults are those of a fresh UI element: anchors and
// pivot in the middle, 100 x 100.
//
// The parent rectangle is the rectangle of the parent object's RectTransform; an object without a
// parent, or whose parent has none, lays out against an empty rectangle at its parent's origin, so
// its size is its size delta. The Transform stays the truth for the position: the anchored
// position is read from the local position (x and y; z is never touched) and writing it moves the
// Transform. Anchors, pivot and size delta changes keep the anchored position, as do changes of
// the parent's rectangle: a RectTransform whose rectangle changes moves its child RectTransforms so
// that their anchored positions stay, all the way down. Everything is worked out when asked or at
// once when set; nothing waits for a layout pass.
//
// Use only while the component sits on its object.
class RectTransform final : public Component
{
public:
    enum class EAxis
    {
        Horizontal,
        Vertical,
    };

    Vector2 GetAnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 GetAnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 GetPivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 GetSizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);

    // The rectangle in the object's own local space, its origin at the pivot.
    Rect GetRect() const;
    // The same rectangle in the parent's local space (moved by the local position; scale and
    // rotation are not applied).
    Rect GetRectInParentSpace() const;
    // The rectangle laid out against: the parent's GetRect(), or an empty one (see above).
    Rect GetParentRect() const;
    Vector2 GetParentSize() const { return GetParentRect().Size(); }

    // Changes the size delta along `axis` so that the rectangle is `size` long there with the
    // current anchors; the pivot stays where it is.
    void SetSizeWithCurrentAnchors(EAxis axis, float size);

    // The rectangle's corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;

    // Layout bookkeeping for the canvas above (Engine::UI::Canvas lays out only what changed).
    // A change that can move the layout marks the nearest RectTransform on its object or above it
    // and every RectTransform above that one, so a canvas reads from its own rectangle whether
    // anything under it changed. This class marks its own changes and the scene marks changes of
    // the hierarchy (children added, removed, moved, reordered, activated or deactivated) and of
    // components (added, enabled, disabled or destroyed); layout components mark changes of their
    // settings. Moving the Transform itself marks nothing. The layout pass clears the mark of each
    // rectangle it lays out.
    bool IsLayoutDirty() const { return _layoutDirty; }
    void MarkLayoutDirty() { MarkLayoutDirty(GetSceneObject()); }
    static void MarkLayoutDirty(SceneObject& object);
    void ClearLayoutDirty() { _layoutDirty = false; }

private:
    // What a change of this rectangle's data needs: the anchored position before and after stays,
    // and the children follow when the rectangle changed.
    template <class F>
    void ChangeKeepingAnchoredPosition(F&& change);
    Rect RectIn(const Rect& parentRect) const;
    Vector2 ReferencePointIn(const Rect& parentRect) const;
    void PlaceIn(const Rect& parentRect, Vector2 anchoredPosition);
    // Called on each child RectTransform after this rectangle changed from `oldRect`.
    void FollowParentRect(const Rect& oldParentRect);
    void ChildrenFollow(const Rect& oldRect);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    bool _layoutDirty = true;
};

}  // namespace Engine
