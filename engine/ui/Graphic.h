#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace Engine::UI
{

// Base of everything a canvas draws: a colour, whether it takes part in ray casts, and a tint that
// can cross-fade over time (what selectables use for their state colours). Nothing is drawn; what
// would be drawn is GetDisplayedColor(). A graphic lays out in the RectTransform of its object,
// which it adds on its Awake when missing.
//
// The cross-fade is worked out when read, from the frame time of the current runtime, so it costs
// nothing per frame and needs no clean-up.
class Graphic : public Component
{
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    // Whether ray casts may hit this graphic (they also need it active, enabled, and not below a
    // canvas group that lets ray casts through).
    bool GetRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // Fades the tint from its current value to `target` over `duration` seconds of unscaled time
    // (scaled time unless `ignoreTimeScale`). A duration of zero or less sets it at once. Without
    // `useAlpha` the tint keeps its current alpha. Starting a fade replaces the running one.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    // The tint now; white until a fade sets another.
    Color GetCrossFadeColor() const;
    // Colour times tint, with the alpha of the canvas groups that apply multiplied in.
    Color GetDisplayedColor() const;

    RectTransform* GetRectTransform() const { return GetComponent<RectTransform>(); }

    void Awake() override;

private:
    double Now() const;

    Color _color = Color::White();
    bool _raycastTarget = true;
    Color _fadeFrom = Color::White();
    Color _fadeTo = Color::White();
    double _fadeStart = 0.0;
    float _fadeDuration = 0.0f;
    bool _fadeUnscaled = true;
};

}  // namespace Engine::UI
