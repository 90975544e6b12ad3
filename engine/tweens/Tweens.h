#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/tweens/Sequence.h"
#include "engine/tweens/Tween.h"
#include "engine/tweens/TweenManager.h"
#include "engine/tweens/ValueTween.h"

// The tweening entry points. Everything here registers with the current runtime's TweenManager
// and lives in Engine::Tweens; the shortcuts for transforms are in TransformTweens.h and
// PunchShakeTweens.h.
namespace Engine::Tweens
{

// Tweens whatever `getter` reads to `endValue` over `duration` seconds, writing each new value
// through `setter`. The start value is read when the tween starts (after its delay), so in a
// sequence it is the value left by what came before. The value kind is the getter's: float, int,
// Vector2, Vector3 or Color. The getter and setter are kept for the tween's whole life; whatever
// they capture must outlive it, or the tween must be linked (SetLink) to the object that owns it.
// Throws ArgumentOutOfRangeException for a negative duration.
template <class Getter, class Setter>
requires TweenableValue<std::decay_t<std::invoke_result_t<Getter&>>> Tween
To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> endValue, float duration)
{
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(std::invocable<Setter&, T>, "The setter takes the getter's value");
    auto core = std::make_shared<Detail::ValueTweenCore<T, Getter, Setter>>(
        std::move(getter), std::move(setter), std::nullopt, endValue, duration);
    TweenManager::Current().Register(core);
    return Tween(std::move(core));
}

// Tweens from `startValue` to `endValue` over `duration` seconds, handing each value to `setter`
// (a value tween when the setter is only a callback). The start value is first written when the
// tween starts, after its delay.
template <TweenableValue T, class Setter>
requires std::invocable<Setter&, T> Tween FromTo(Setter setter, T startValue,
                                                 std::type_identity_t<T> endValue, float duration)
{
    auto core = std::make_shared<Detail::ValueTweenCore<T, Detail::NoGetter, Setter>>(
        Detail::NoGetter{}, std::move(setter), startValue, endValue, duration);
    TweenManager::Current().Register(core);
    return Tween(std::move(core));
}

// A new empty sequence.
Sequence CreateSequence();

// The current runtime's TweenManager::KillTweensOf and CompleteTweensOf.
int KillTweensOf(const TweenTarget& target, bool complete = false);
int CompleteTweensOf(const TweenTarget& target);

}  // namespace Engine::Tweens
