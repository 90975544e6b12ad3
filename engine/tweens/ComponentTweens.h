#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/tweens/Tween.h"

namespace Engine
{
class Material;
class SpriteRenderer;
namespace Audio
{
class AudioSource;
}
namespace UI
{
class CanvasGroup;
class Graphic;
}  // namespace UI
}  // namespace Engine

// Tweens of the presentation components: canvas-group and graphic alpha, graphic and sprite
// colour, material floats and audio volume. Like the transform tweens, each reads its start value
// when it starts, targets what it animates (KillTweensOf(component), KillTweensOf(material.get()))
// and runs on the current runtime with the default ease. A component tween is linked to the
// component, so it is killed where it stands when the component or its object is destroyed.
namespace Engine::Tweens
{

// Canvas-group alpha.
Tween DoFade(UI::CanvasGroup& group, float alpha, float duration);
// A UI graphic's colour (image, text label), or only its alpha.
Tween DoColor(UI::Graphic& graphic, const Color& color, float duration);
Tween DoFade(UI::Graphic& graphic, float alpha, float duration);
// A sprite renderer's colour, or only its alpha.
Tween DoColor(SpriteRenderer& renderer, const Color& color, float duration);
Tween DoFade(SpriteRenderer& renderer, float alpha, float duration);
// A float property of a material, by name; the tween keeps the material alive while it runs. A
// property the material does not have yet starts from 0. A null material is an
// ArgumentNullException.
Tween DoFloat(const std::shared_ptr<Material>& material, std::string_view property, float value,
              float duration);
// An audio source's own volume.
Tween DoVolume(Audio::AudioSource& source, float volume, float duration);

}  // namespace Engine::Tweens
