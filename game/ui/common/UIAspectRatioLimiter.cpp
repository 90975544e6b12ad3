/*
 * Recomputes a panel's width from its parent's size, but only when that size has changed since the
 * last update. ForceUpdate skips that check and does not touch the remembered size.
 */
#include "game/ui/common/UIAspectRatioLimiter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorvane::UI::Common
{

namespace
{

// The tolerance grows with the values: near 1000 it is about 0.001. The small floor makes two
// zeros count as equal, which the strict comparison would otherwise reject.
bool Approximately(float a, float b)
{
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(0.000001f * scale, std::numeric_limits<float>::min() * 8.0f);
}

}  // namespace

void UIAspectRatioLimiter::Awake()
{
    _rectTransform = GetComponent<Engine::RectTransform>();
}

void UIAspectRatioLimiter::Update()
{
    Engine::RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr)
    {
        return;
    }
    const Engine::Vector2 parent = rect->GetParentSize();
    if (Approximately(parent.X, _lastParentWidth) && Approximately(parent.Y, _lastParentHeight))
    {
        return;
    }
    ForceUpdate();
    _lastParentWidth = parent.X;
    _lastParentHeight = parent.Y;
}

void UIAspectRatioLimiter::ForceUpdate()
{
    Engine::RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr)
    {
        return;
    }
    const Engine::Vector2 parent = rect->GetParentSize();
    // For full-stretch anchors and a limit of 13/6, a 2400 by 1000 parent gives a width of about
    // 2167, while 1600 by 1000 keeps 1600.
    const float width = parent.X * (rect->GetAnchorMax().X - rect->GetAnchorMin().X);
    const float height = parent.Y * (rect->GetAnchorMax().Y - rect->GetAnchorMin().Y);
    // A flat box has no ratio to keep; its width comes out as zero either way.
    const float ratio = height > 0.0f ? std::min(MaxAspectRatio, width / height) : MaxAspectRatio;
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::EAxis::Horizontal, height * ratio);
}

}  // namespace Quorvane::UI::Common
