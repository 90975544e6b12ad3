/*
 * Checks a sprite's settings once, at construction, and derives its quad in world units from them.
 * Create goes through the same constructor, so its rectangle and scale get the same checks.
 */
#include "engine/render/Sprite.h"

#include <utility>

#include "engine/core/Exceptions.h"

namespace Engine
{

Sprite::Sprite(Settings settings) : _settings(std::move(settings))
{
    if (_settings.TextureRect.Width < 0.0f || _settings.TextureRect.Height < 0.0f)
    {
        throw ArgumentOutOfRangeException("A sprite's rectangle must not have a negative size.");
    }
    // Negated so that NaN, which fails every comparison, is rejected along with zero and
    // negatives.
    if (!(_settings.PixelsPerUnit > 0.0f))
    {
        throw ArgumentOutOfRangeException("A sprite's pixels per unit must be positive.");
    }
    if (_settings.SourceTexture)
    {
        // The texture's own size replaces whatever the caller put in TextureSize.
        _settings.TextureSize = {static_cast<float>(_settings.SourceTexture->GetWidth()),
                                 static_cast<float>(_settings.SourceTexture->GetHeight())};
    }
}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                             float pixelsPerUnit)
{
    if (!texture)
    {
        throw ArgumentNullException("texture");
    }
    Settings settings;
    // Read before the texture is moved into the settings below.
    settings.Name = texture->GetName();
    settings.TextureRect = rect;
    settings.Pivot = pivot;
    settings.PixelsPerUnit = pixelsPerUnit;
    settings.SourceTexture = std::move(texture);
    return std::make_shared<const Sprite>(std::move(settings));
}

Bounds Sprite::GetBounds() const
{
    const Vector2 size = GetPixelSize() / _settings.PixelsPerUnit;
    // 200 by 100 pixels at 100 per unit is 2 by 1 units; pivot (0, 0) then puts the centre at (1,
    // 0.5).
    const Vector2 center = Vector2::Scale(Vector2{0.5f, 0.5f} - _settings.Pivot, size);
    return Bounds(Vector3(center), Vector3(size));
}

}  // namespace Engine
