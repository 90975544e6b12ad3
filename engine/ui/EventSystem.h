#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace Engine::UI
{

// The interface's pointer handling for the scenes of its object's scene manager: ray casts
// through every canvas there, and dispatch of one pointer's events to the handler interfaces in
// PointerEvents.h. Put one on an object of the scene; it owns nothing but its pointer state, which
// holds objects weakly.
//
// The pointer is fed from outside, one update at a time (ProcessPointer): a pointer device or a
// test passes the position and whether the button is held. Dispatch follows the hierarchy: an
// event goes to the nearest object at or above the topmost hit that has an active, enabled handler
// for it, and to each such handler on that object in the order they were added; enter and exit go
// to every object whose subtree the pointer moved onto or left.
class EventSystem final : public Component
{
public:
    // Every graphic under `screenPoint`, topmost first: root canvases by sorting order, highest
    // first (of equal orders the one later in the hierarchy first), then, within a canvas, later in
    // drawing order first (a later sibling or a child draws over what comes before it). A graphic
    // counts when it is active and enabled, a ray-cast target, not below a canvas group that lets
    // ray casts through, not clipped away by a mask above it, and contains the point.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

    // One pointer update: the pointer is at `position` (screen pixels) and its button is held or
    // not. Sends exit and enter as the object under the pointer changes; a press sends down (and
    // moves the selection to the selectable pressed, or clears it); moving while held past the
    // drag threshold sends begin-drag, then drag on every move; the release sends up, end-drag
    // after a drag, and click when no drag happened and the release is over the object whose
    // click handler the press went down on.
    void ProcessPointer(Vector2 position, bool pressed);

    // The selected object, or null.
    SceneObject* GetCurrentSelectedObject() const { return _selected.Get(); }
    // Deselects the previous object's selectables and selects the new one's.
    void SetSelectedObject(SceneObject* object);

    // Pixels a held pointer must move from its press before a drag begins; 10 by default.
    float GetDragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // The pointer leaves whatever it was over; a held press ends without a click.
    void OnDisable() override;

private:
    void UpdateHover(SceneObject* over, const PointerEventData& data);
    void Press(SceneObject* over, PointerEventData& data);
    void Drag(PointerEventData& data);
    void Release(SceneObject* over, PointerEventData& data);
    void ClearPress();

    std::vector<Ref<SceneObject>> _hovered;
    Ref<SceneObject> _selected;
    Ref<SceneObject> _pressTarget;
    Ref<SceneObject> _clickTarget;
    Ref<SceneObject> _dragTarget;
    Vector2 _lastPosition;
    Vector2 _pressPosition;
    bool _hasPosition = false;
    bool _pressed = false;
    bool _dragging = false;
    float _dragThreshold = 10.0f;
};

}  // namespace Engine::UI
