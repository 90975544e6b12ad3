/*
 * Animates one value of a component or a material through a getter and setter pair that the tween
 * calls while it runs. The component functions end in ComponentTween, the colour and sprite ones
 * by way of ColorTween or AlphaTween, which targets, links and registers the core before handing
 * out its Tween. A material has no link here, so DoFloat goes through To and lets its lambdas
 * share ownership instead.
 */
#include "engine/tweens/ComponentTweens.h"

#include <optional>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Exceptions.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tweens/TweenManager.h"
#include "engine/tweens/Tweens.h"
#include "engine/tweens/ValueTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine::Tweens
{

namespace
{

// The component is read and written only while the link to it holds, so the plain pointer the
// getter and setter capture never outlives it.
template <class T, class Getter, class Setter>
Tween ComponentTween(Component& component, Getter getter, Setter setter, T endValue, float duration)
{
    // std::nullopt stands for the start value: none is fixed here, so the getter supplies it when
    // the tween starts.
    auto core = std::make_shared<Detail::ValueTweenCore<T, Getter, Setter>>(
        std::move(getter), std::move(setter), std::nullopt, endValue, duration);
    // Target and link are set before Register, so the manager never receives a core that lacks
    // them.
    core->SetTarget(component);
    core->SetLink(component);
    TweenManager::Current().Register(core);
    // The move empties `core`, so it has to come after Register.
    return Tween(std::move(core));
}

// Colour tweens of anything with GetColor and SetColor.
template <class T>
Tween ColorTween(T& colored, const Color& color, float duration)
{
    // The lambdas copy this pointer; capturing `colored` by value would copy the component itself.
    T* target = &colored;
    return ComponentTween(
        colored, [target] { return target->GetColor(); }, [target](Color value) { target->SetColor(value); },
        color, duration);
}

// Alpha tweens of anything with GetColor and SetColor: the other channels stay as they are then.
template <class T>
Tween AlphaTween(T& colored, float alpha, float duration)
{
    T* target = &colored;
    // The colour is read again at each write, so changes made to the other channels meanwhile
    // survive.
    return ComponentTween(
        colored, [target] { return target->GetColor().A; },
        [target](float value) { target->SetColor(target->GetColor().WithAlpha(value)); }, alpha, duration);
}

}  // namespace

Tween DoFade(UI::CanvasGroup& group, float alpha, float duration)
{
    UI::CanvasGroup* target = &group;
    return ComponentTween(
        group, [target] { return target->GetAlpha(); }, [target](float value) { target->SetAlpha(value); },
        alpha, duration);
}

Tween DoColor(UI::Graphic& graphic, const Color& color, float duration)
{
    return ColorTween(graphic, color, duration);
}

Tween DoFade(UI::Graphic& graphic, float alpha, float duration)
{
    return AlphaTween(graphic, alpha, duration);
}

Tween DoColor(SpriteRenderer& renderer, const Color& color, float duration)
{
    return ColorTween(renderer, color, duration);
}

Tween DoFade(SpriteRenderer& renderer, float alpha, float duration)
{
    return AlphaTween(renderer, alpha, duration);
}

Tween DoFloat(const std::shared_ptr<Material>& material, std::string_view property, float value,
              float duration)
{
    // Checked up front, as the lambdas would otherwise dereference null only once the tween runs.
    if (material == nullptr)
    {
        throw ArgumentNullException("material");
    }
    // The name is resolved once, so each update works with the id alone.
    const ShaderPropertyId id = PropertyToId(property);
    Tween tween = To([material, id] { return material->GetFloat(id); },
                     [material, id](float current) { material->SetFloat(id, current); }, value, duration);
    // The raw pointer only identifies the material for KillTweensOf; the lambdas' shared_ptr
    // copies keep it alive.
    tween.SetTarget(material.get());
    return tween;
}

Tween DoVolume(Audio::AudioSource& source, float volume, float duration)
{
    Audio::AudioSource* target = &source;
    return ComponentTween(
        source, [target] { return target->GetVolume(); }, [target](float value) { target->SetVolume(value); },
        volume, duration);
}

}  // namespace Engine::Tweens
