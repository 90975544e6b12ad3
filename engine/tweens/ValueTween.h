#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tweens/TweenCore.h"

namespace Engine::Tweens
{

// How a value kind is interpolated: Lerp(a, b, t) with t unclamped, so that overshooting eases
// overshoot the value too. Specialised for the kinds tweens animate: float, int (rounded to the
// nearest, halves away from zero), Vector2, Vector3 and Color (per channel, alpha included).
template <class T>
struct TweenValue;

template <>
struct TweenValue<float>
{
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
};

template <>
struct TweenValue<int>
{
    static int Lerp(int a, int b, float t)
    {
        const double value = a + (static_cast<double>(b) - a) * t;
        return static_cast<int>(std::lround(value));
    }
};

template <>
struct TweenValue<Vector2>
{
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

template <>
struct TweenValue<Vector3>
{
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

template <>
struct TweenValue<Color>
{
    static Color Lerp(const Color& a, const Color& b, float t)
    {
        return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
    }
};

template <class T>
concept TweenableValue = requires(T a, T b, float t)
{
    {
        TweenValue<T>::Lerp(a, b, t)
        } -> std::convertible_to<T>;
};

namespace Detail
{

// Stands in for the getter of a tween whose start value is given.
struct NoGetter
{
};

// A tween of one value between a start and an end, written through `setter` on every render.
// Without a given start value, `getter` reads it at start-up.
template <TweenableValue T, class Getter, class Setter>
class ValueTweenCore final : public TweenCore
{
public:
    ValueTweenCore(Getter getter, Setter setter, std::optional<T> start, T end, float duration)
        : TweenCore(duration, DefaultEase)
        , _getter(std::move(getter))
        , _setter(std::move(setter))
        , _start(start.value_or(T{}))
        , _end(end)
        , _hasStart(start.has_value())
    {
    }

protected:
    void Startup() override
    {
        if constexpr (!std::is_same_v<Getter, NoGetter>)
        {
            if (!_hasStart)
            {
                _start = static_cast<T>(_getter());
            }
        }
    }

    void Render(std::int64_t /*cycle*/, float fraction) override
    {
        _setter(TweenValue<T>::Lerp(_start, _end, EvaluateEase(GetEase(), fraction)));
    }

private:
    Getter _getter;
    Setter _setter;
    T _start;
    T _end;
    bool _hasStart;
};

}  // namespace Detail

}  // namespace Engine::Tweens
