/*
 * Checks sizes and depth as textures are constructed, so one with bad arguments never comes to
 * exist.
 */
#include "engine/render/Texture.h"

#include <utility>

#include "engine/core/Exceptions.h"

namespace Engine
{

Texture::Texture(std::string name, int width, int height, ETextureFormat format)
    : _name(std::move(name))
    , _width(width)
    , _height(height)
    , _format(format)
{
    // Zero passes; only sizes below it throw.
    if (width < 0 || height < 0)
    {
        throw ArgumentOutOfRangeException("A texture's width and height must not be negative.");
    }
}

// The base constructor runs first, so a negative size throws before the depth is looked at.
RenderTexture::RenderTexture(int width, int height, int depthBits, ETextureFormat format)
    : Texture("RenderTexture", width, height, format)
    , _depthBits(depthBits)
{
    if (depthBits != 0 && depthBits != 16 && depthBits != 24)
    {
        throw ArgumentOutOfRangeException("A render texture's depth must be 0, 16 or 24 bits.");
    }
}

}  // namespace Engine
