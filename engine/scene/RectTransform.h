#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine
{

// The layout data of a user-interface object, beside its Transform: anchors and pivot as
// fractions of the parent's rectangle, the position of the pivot relative to the anchors, and the
// size relative to the anchors' span. Only the data lives here; no layout is worked out from it.
// The defaults are those of a fresh UI element: anchors and pivot in the middle, 100 x 100.
class RectTransform final : public Component
{
public:
    Vector2 GetAnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor) { _anchorMin = anchor; }
    Vector2 GetAnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor) { _anchorMax = anchor; }
    Vector2 GetPivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { _pivot = pivot; }
    Vector2 GetAnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { _anchoredPosition = position; }
    Vector2 GetSizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size) { _sizeDelta = size; }

private:
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace Engine
