/*
 * Works out a graphic's tint and displayed colour when asked. CrossFadeColor stores a fade's end
 * colours, start time and choice of clock. The getters interpolate from those fields and change
 * nothing.
 */
#include "engine/ui/Graphic.h"

#include "engine/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine::UI
{

namespace
{

Color LerpColor(Color a, Color b, float t)
{
    return {Mathf::Lerp(a.R, b.R, t), Mathf::Lerp(a.G, b.G, t), Mathf::Lerp(a.B, b.B, t),
            Mathf::Lerp(a.A, b.A, t)};
}

}  // namespace

void Graphic::Awake()
{
    GetSceneObject().GetOrAddComponent<RectTransform>();
}

double Graphic::Now() const
{
    const FrameTime& time = Runtime::Current().GetLoop().Time();
    return _fadeUnscaled ? time.UnscaledTime : time.Time;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha)
{
    // Read before the fade fields change, since it is computed from them; a fade replaced midway
    // goes on from the tint it had reached.
    const Color current = GetCrossFadeColor();
    if (!useAlpha)
    {
        target.A = current.A;
    }
    _fadeFrom = current;
    _fadeTo = target;
    _fadeDuration = duration;
    _fadeUnscaled = ignoreTimeScale;
    // Now() picks its clock by _fadeUnscaled, so the flag must be set first.
    _fadeStart = duration > 0.0f ? Now() : 0.0;
}

Color Graphic::GetCrossFadeColor() const
{
    if (_fadeDuration <= 0.0f)
    {
        return _fadeTo;
    }
    const double elapsed = Now() - _fadeStart;
    // A 0.5 second fade started at 10.0 has t = 0.4 at 10.2.
    return LerpColor(_fadeFrom, _fadeTo, static_cast<float>(elapsed / _fadeDuration));
}

Color Graphic::GetDisplayedColor() const
{
    const Color tint = GetCrossFadeColor();
    const float groupAlpha = CanvasGroup::EffectiveAlpha(GetSceneObject());
    return {_color.R * tint.R, _color.G * tint.G, _color.B * tint.B, _color.A * tint.A * groupAlpha};
}

}  // namespace Engine::UI
