#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

namespace Quorvane::UI::Common
{

// Keeps a panel from growing wider than MaxAspectRatio times its height on very wide screens:
// within that limit it fills its anchored width. It follows its parent's size, checked every frame.
class UIAspectRatioLimiter : public Engine::Component
{
public:
    // Sets the width from the parent's size and the anchors (see the class comment); without a
    // rect transform of its own it does nothing.
    void ForceUpdate();

    // Takes its own rect transform.
    void Awake() override;
    // Updates when the parent's width or height changed (beyond float noise) since the last time.
    void Update() override;

    // Authored: 13/6 unless set.
    float MaxAspectRatio = 13.0f / 6.0f;

private:
    Engine::Ref<Engine::RectTransform> _rectTransform;
    float _lastParentWidth = 0.0f;
    float _lastParentHeight = 0.0f;
};

}  // namespace Quorvane::UI::Common
