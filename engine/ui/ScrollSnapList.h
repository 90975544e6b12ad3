#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI
{

// A list of panels that always comes to rest with one panel centred in the viewport. It sits
// beside a ScrollRect (on the same object); its panels are the children of the scroll view's
// content, in sibling order, laid out by whatever lays out the content. It scrolls along the
// scroll view's horizontal axis, or its vertical one when that is the only one it scrolls on.
//
// The current panel is the one the list rests on or snaps to; while a drag runs it is the panel
// nearest the centre. When the drag ends the list stops the scroll view's motion and snaps to the
// nearest panel. Snapping moves the content straight, past the scroll view's clamping, a fraction
// snap speed x unscaled delta time of the remaining way each frame (the whole way once that
// fraction reaches 1), in LateUpdate.
//
// The panel list is taken on Awake and again by Refresh; call Refresh after changing the
// content's children.
class ScrollSnapList final : public Component, public IBeginDragHandler, public IEndDragHandler
{
public:
    // Takes the content's children as the panels anew and snaps to the current panel (clamped to
    // the new count; the first panel when there was none).
    void Refresh();

    int GetPanelCount() const { return static_cast<int>(_panels.size()); }
    // Throws ArgumentOutOfRangeException outside [0, GetPanelCount()).
    SceneObject& GetPanel(int index) const;
    // Takes the panel out of the list and out of the content (it becomes a root object of its
    // scene, keeping its world placement) and returns it; the list snaps to its current panel
    // again. Throws ArgumentOutOfRangeException outside [0, GetPanelCount()).
    SceneObject& RemovePanel(int index);

    // -1 while there are no panels.
    int GetCurrentPanel() const { return _current; }
    // Makes `index` the current panel and snaps to it. Throws ArgumentOutOfRangeException outside
    // [0, GetPanelCount()).
    void GoTo(int index);
    bool IsSnapping() const { return _snapping; }

    // Per second; 10 by default. Must be positive.
    float GetSnapSpeed() const { return _snapSpeed; }
    void SetSnapSpeed(float speed);

    // Raised with the new index whenever the current panel changes.
    UIEvent<int>& OnPanelChanged() { return _onPanelChanged; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    void Awake() override;
    void LateUpdate() override;

private:
    ScrollRect* GetScrollRect() const { return GetComponent<ScrollRect>(); }
    RectTransform::EAxis Axis() const;
    // How far the content must move along the axis (viewport units) to centre panel `index`.
    float OffsetToCentre(int index) const;
    int NearestPanel() const;
    void SetCurrent(int index);
    void ThrowIfOutOfRange(int index) const;

    std::vector<Ref<SceneObject>> _panels;
    int _current = -1;
    bool _snapping = false;
    bool _dragging = false;
    float _snapSpeed = 10.0f;
    UIEvent<int> _onPanelChanged;
};

}  // namespace Engine::UI
