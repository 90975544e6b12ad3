#pragma once

#include <memory>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace Engine
{

// A sprite: a rectangle of a texture drawn as a quad. Its size in world units is its rectangle in
// pixels divided by its pixels per unit, and its pivot (normalised within the rectangle, (0.5, 0.5)
// is the centre) sits at the owning transform's position. Sprites are immutable shared assets: held
// through std::shared_ptr<const Sprite> by renderers and images; the texture may be absent when
// only the sprite's measures are known (content that was not loaded, tests).
class Sprite
{
public:
    struct Settings
    {
        // The asset's name or address, shown in logs.
        std::string Name;
        // The rectangle within the texture, in pixels from its bottom-left corner.
        Rect TextureRect;
        Vector2 Pivot{0.5f, 0.5f};
        float PixelsPerUnit = 100.0f;
        // The whole texture's size in pixels; taken from the texture when one is given.
        Vector2 TextureSize;
        std::shared_ptr<Texture> SourceTexture;
    };

    // A rectangle of negative size or pixels per unit that are not positive are argument errors.
    explicit Sprite(Settings settings);
    // A sprite over the whole of `texture` (or over `rect` of it) with the given pivot and scale,
    // as sprites made at run time from a loaded or rendered texture are. A null texture is an
    // argument error.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                                Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    const std::string& GetName() const { return _settings.Name; }
    const Rect& GetTextureRect() const { return _settings.TextureRect; }
    // Size of the sprite's rectangle in pixels.
    Vector2 GetPixelSize() const { return _settings.TextureRect.Size(); }
    Vector2 GetPivot() const { return _settings.Pivot; }
    float GetPixelsPerUnit() const { return _settings.PixelsPerUnit; }
    Vector2 GetTextureSize() const { return _settings.TextureSize; }
    const std::shared_ptr<Texture>& GetTexture() const { return _settings.SourceTexture; }

    // The quad in the sprite's own space at scale one: centred so that the pivot is the origin.
    // Depth is zero.
    Bounds GetBounds() const;

private:
    Settings _settings;
};

}  // namespace Engine
