#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace Engine
{
// The renderer's sprite and material. An image only holds them; it never looks inside.
class Sprite;
class Material;
}  // namespace Engine

namespace Engine::UI
{

enum class EImageType
{
    Simple,
    Sliced,
    Tiled,
    // Drawn only up to its fill amount (progress bars, radial timers).
    Filled,
};

// A graphic that shows a sprite. The sprite and the material are shared handles owned by whoever
// loaded them; several images may show the same ones. No sprite is allowed (a plain coloured
// rectangle), as is no material (the default interface material). A window that changes a
// material's properties for itself gives its image an instance of its own.
class Image final : public Graphic
{
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    EImageType GetType() const { return _type; }
    void SetType(EImageType type) { _type = type; }
    // How much of a Filled image shows, clamped to [0, 1]; kept but unused by the other types.
    float GetFillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    // Whether the sprite keeps its aspect ratio inside the rectangle.
    bool GetPreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

private:
    std::shared_ptr<const Sprite> _sprite;
    std::shared_ptr<Material> _material;
    EImageType _type = EImageType::Simple;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

}  // namespace Engine::UI
