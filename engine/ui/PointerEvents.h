#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine
{
class SceneObject;
}

namespace Engine::UI
{

class Canvas;
class Graphic;

// One graphic under a screen point, as EventSystem::RaycastAll reports it. The pointers are valid
// until the objects are released (the end of the frame they are destroyed in at the earliest);
// keep a Ref to hold on to one longer.
struct RaycastResult
{
    SceneObject* Object = nullptr;
    Graphic* Target = nullptr;
    // The root canvas the graphic is drawn on, and that canvas's sorting order.
    const Canvas* RootCanvas = nullptr;
    int SortingOrder = 0;
    // The graphic's place in its canvas's drawing order; higher draws later, on top.
    int Depth = 0;
    Vector3 WorldPosition;
    Vector2 ScreenPosition;
};

// What a pointer event handler learns about the pointer.
struct PointerEventData
{
    // Screen pixels, (0, 0) at the bottom-left.
    Vector2 Position;
    // Movement since the previous pointer update.
    Vector2 Delta;
    // Where the current press went down.
    Vector2 PressPosition;
    // True from the drag's begin to its end.
    bool Dragging = false;
};

// Pointer event handlers: interfaces a component implements to receive the events the
// EventSystem dispatches. A handler is called only while its component is active and enabled.

// The pointer moved onto the object or one of its descendants.
class IPointerEnterHandler
{
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

// The pointer left the object and all its descendants.
class IPointerExitHandler
{
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// A press went down on the object (the nearest handler at or above what was hit).
class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// The press that went down on the object was released, wherever the pointer is.
class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A press went down and came up on the object without a drag in between.
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Dragging: begin once the pressed pointer moved past the drag threshold, then drag on every
// move, then end when the press is released.
class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace Engine::UI
