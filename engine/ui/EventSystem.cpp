/*
 * Turns a stream of pointer positions and button states into hover, press, drag, click and
 * selection callbacks. Each ProcessPointer call ray casts, updates the hover chain with the
 * topmost object, then compares the button with its last state to choose Press, Drag or Release.
 * Press fixes the targets that the later steps use until ClearPress drops them. Events go to the
 * nearest object at or above the hit that has a usable handler, and objects are held through Ref
 * because a callback may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycast.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI
{

namespace
{

template <class THandler>
bool HasHandler(const SceneObject& object)
{
    for (THandler* handler : object.GetComponents<THandler>())
    {
        // The handler interface is not itself a Component, hence the cross cast; whatever
        // implements a handler must also be a component.
        if (dynamic_cast<Component*>(handler)->IsActiveAndEnabled())
        {
            return true;
        }
    }
    return false;
}

// The nearest object at or above `from` with an active, enabled THandler.
template <class THandler>
SceneObject* FindHandlerObject(SceneObject* from)
{
    for (SceneObject* object = from; object != nullptr; object = object->GetParent())
    {
        if (HasHandler<THandler>(*object))
        {
            return object;
        }
    }
    return nullptr;
}

// Calls every usable THandler on this one object, without going further up. A null object is
// ignored, so callers can pass a target that is absent or gone.
template <class THandler, class F>
void Execute(SceneObject* object, F&& call)
{
    if (object == nullptr)
    {
        return;
    }
    for (THandler* handler : object->GetComponents<THandler>())
    {
        // An earlier handler may have disabled or destroyed this one.
        if (dynamic_cast<Component*>(handler)->IsActiveAndEnabled())
        {
            call(*handler);
        }
    }
}

bool Contains(const std::vector<Ref<SceneObject>>& objects, const SceneObject* object)
{
    return std::any_of(objects.begin(), objects.end(), [object](const auto& ref) { return ref == object; });
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const
{
    std::vector<const Canvas*> canvases;
    for (const Canvas* canvas : GetSceneObject().GetSceneManager().FindObjectsOfType<Canvas>())
    {
        if (canvas->IsEnabled() && canvas->IsRootCanvas())
        {
            canvases.push_back(canvas);
        }
    }
    // Later in the hierarchy draws on top among equal sorting orders.
    std::reverse(canvases.begin(), canvases.end());
    // The sort has to be stable to keep the reversed hierarchy order among equals. Canvases A, B,
    // C with orders 0, 1, 0 are reversed to C, B, A and end up as B, C, A.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b)
                     { return a->GetSortingOrder() > b->GetSortingOrder(); });

    std::vector<RaycastResult> results;
    for (const Canvas* canvas : canvases)
    {
        RaycastCanvas(*canvas, screenPoint, results);
    }
    return results;
}

void EventSystem::ProcessPointer(Vector2 position, bool pressed)
{
    PointerEventData data;
    data.Position = position;
    // Taken before the last position is overwritten. The first call, and the first after a
    // disable, has no earlier position and reports no movement.
    data.Delta = _hasPosition ? position - _lastPosition : Vector2::Zero();
    data.PressPosition = _pressPosition;
    data.Dragging = _dragging;
    _lastPosition = position;
    _hasPosition = true;

    const auto hits = RaycastAll(position);
    SceneObject* over = hits.empty() ? nullptr : hits.front().Object;
    // Hover comes before the button, so an object receives its enter callback before the press
    // that lands on it.
    UpdateHover(over, data);

    if (pressed && !_pressed)
    {
        _pressed = true;
        Press(over, data);
    }
    else if (pressed && _pressed)
    {
        Drag(data);
    }
    else if (!pressed && _pressed)
    {
        _pressed = false;
        Release(over, data);
    }
}

// The chain holds the hit object and all its ancestors, so moving from one child to its sibling
// exits the first and enters the second while their parent stays hovered. Exits run before enters,
// both from the innermost object outwards. A null `over` exits everything.
void EventSystem::UpdateHover(SceneObject* over, const PointerEventData& data)
{
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* object = over; object != nullptr; object = object->GetParent())
    {
        chain.emplace_back(object);
    }
    // The new chain is stored before any callback runs, so the stored state is already current
    // while handlers execute.
    const auto previous = std::exchange(_hovered, chain);
    for (const auto& left : previous)
    {
        if (!Contains(chain, left.Get()))
        {
            Execute<IPointerExitHandler>(left.Get(), [&](auto& handler) { handler.OnPointerExit(data); });
        }
    }
    for (const auto& entered : chain)
    {
        if (!Contains(previous, entered.Get()))
        {
            Execute<IPointerEnterHandler>(entered.Get(),
                                          [&](auto& handler) { handler.OnPointerEnter(data); });
        }
    }
}

void EventSystem::Press(SceneObject* over, PointerEventData& data)
{
    _pressPosition = data.Position;
    data.PressPosition = data.Position;
    data.Dragging = false;

    SceneObject* selectableObject = FindHandlerObject<Selectable>(over);
    const Selectable* selectable =
        selectableObject != nullptr ? selectableObject->GetComponent<Selectable>() : nullptr;
    // Pressing empty space or a selectable that is not interactable clears the selection. This
    // happens before the pointer-down callbacks.
    SetSelectedObject(selectable != nullptr && selectable->IsInteractable() ? selectableObject : nullptr);

    // Each target is searched for separately and may be a different object: a button inside a
    // draggable panel can take the click while the panel takes the drag. With nothing under the
    // pointer all three are null.
    _pressTarget = FindHandlerObject<IPointerDownHandler>(over);
    _clickTarget = FindHandlerObject<IPointerClickHandler>(over);
    _dragTarget = FindHandlerObject<IDragHandler>(over);
    Execute<IPointerDownHandler>(_pressTarget.Get(), [&](auto& handler) { handler.OnPointerDown(data); });
}

void EventSystem::Drag(PointerEventData& data)
{
    SceneObject* target = _dragTarget.Get();
    if (target == nullptr)
    {
        return;
    }
    // Measured from the press position, not from the last one, so slow movement adds up. With a
    // threshold of 10, steps of 4 pixels in one direction begin the drag on the third, at 12. Once
    // begun, it lasts until the press ends, even if the pointer returns.
    if (!_dragging && Vector2::Distance(data.Position, _pressPosition) >= _dragThreshold)
    {
        _dragging = true;
        data.Dragging = true;
        Execute<IBeginDragHandler>(target, [&](auto& handler) { handler.OnBeginDrag(data); });
    }
    // Not an else: the call that begins the drag also delivers its first OnDrag. A pointer held
    // still sends none.
    if (_dragging && data.Delta != Vector2::Zero())
    {
        Execute<IDragHandler>(target, [&](auto& handler) { handler.OnDrag(data); });
    }
}

void EventSystem::Release(SceneObject* over, PointerEventData& data)
{
    Execute<IPointerUpHandler>(_pressTarget.Get(), [&](auto& handler) { handler.OnPointerUp(data); });
    // Read after the pointer-up callbacks, which may have destroyed the object.
    SceneObject* clickTarget = _clickTarget.Get();
    // A click needs the release to resolve to the same handler object as the press, not the same
    // graphic: pressing a button's label and releasing on its background still counts. A press
    // that became a drag never clicks.
    if (!_dragging && clickTarget != nullptr && FindHandlerObject<IPointerClickHandler>(over) == clickTarget)
    {
        Execute<IPointerClickHandler>(clickTarget, [&](auto& handler) { handler.OnPointerClick(data); });
    }
    if (_dragging)
    {
        Execute<IEndDragHandler>(_dragTarget.Get(), [&](auto& handler) { handler.OnEndDrag(data); });
    }
    // Has to come last, since the steps above still read the targets and the drag flag.
    ClearPress();
}

void EventSystem::ClearPress()
{
    _pressTarget.Reset();
    _clickTarget.Reset();
    _dragTarget.Reset();
    _dragging = false;
    _pressed = false;
}

void EventSystem::SetSelectedObject(SceneObject* object)
{
    SceneObject* previous = _selected.Get();
    if (previous == object)
    {
        return;
    }
    // Stored before the callbacks, so handlers that look at the selection find the new object.
    // Returning early for the same object keeps a repeated press from deselecting and selecting it
    // again.
    _selected = object;
    if (previous != nullptr)
    {
        for (Selectable* selectable : previous->GetComponents<Selectable>())
        {
            selectable->OnDeselect();
        }
    }
    if (object != nullptr)
    {
        for (Selectable* selectable : object->GetComponents<Selectable>())
        {
            selectable->OnSelect();
        }
    }
}

// Ends an unfinished press so that no handler is left waiting: pointer up, then end drag if one
// had begun, but no click. Everything hovered is then exited. If the button is still held when
// pointer input resumes, it counts as a new press. The selection is kept.
void EventSystem::OnDisable()
{
    PointerEventData data;
    data.Position = _lastPosition;
    data.PressPosition = _pressPosition;
    data.Dragging = _dragging;
    if (_pressed)
    {
        Execute<IPointerUpHandler>(_pressTarget.Get(), [&](auto& handler) { handler.OnPointerUp(data); });
        if (_dragging)
        {
            Execute<IEndDragHandler>(_dragTarget.Get(), [&](auto& handler) { handler.OnEndDrag(data); });
        }
    }
    ClearPress();
    UpdateHover(nullptr, data);
    _hasPosition = false;
}

}  // namespace Engine::UI
