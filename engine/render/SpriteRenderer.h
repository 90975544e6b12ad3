#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine
{

// Draws one sprite at its object's transform, tinted by a colour (white by default, alpha fades it)
// and optionally mirrored about the sprite's pivot. The sprite may be none, and then nothing is
// drawn and the bounds are a zero box at the object's position. Its material slot is never empty:
// given none, it draws with the default sprite material of the runtime it was made in.
class SpriteRenderer final : public Renderer
{
public:
    SpriteRenderer();

    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    bool GetFlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool GetFlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    // The sprite's quad at the object's scale one, after flipping.
    Bounds GetLocalBounds() const override;

protected:
    std::shared_ptr<Material> DefaultMaterial() const override;

private:
    std::shared_ptr<Material> _defaultMaterial;
    std::shared_ptr<const Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace Engine
