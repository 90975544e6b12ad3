#pragma once

#include <string>

namespace Engine
{

enum class ETextureWrapMode
{
    Clamp,
    Repeat,
};

enum class ETextureFormat
{
    RGBA32,
    ARGB32,
};

// A texture as the game sees it: a name, a size in pixels, a pixel format and a wrap mode. Nothing
// is uploaded or drawn: the headless engine keeps only what the game reads back. Textures are
// shared assets, held through std::shared_ptr by sprites, materials and cameras.
class Texture
{
public:
    // Sizes below zero are an argument error.
    Texture(std::string name, int width, int height, ETextureFormat format = ETextureFormat::RGBA32);
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& GetName() const { return _name; }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    ETextureFormat GetFormat() const { return _format; }
    ETextureWrapMode GetWrapMode() const { return _wrapMode; }
    void SetWrapMode(ETextureWrapMode mode) { _wrapMode = mode; }

private:
    std::string _name;
    int _width;
    int _height;
    ETextureFormat _format;
    ETextureWrapMode _wrapMode = ETextureWrapMode::Clamp;
};

// A texture a camera can draw into (the fog of war's light buffer, a sprite copy). Created when
// constructed; Release gives up its storage, after which it reads as not created and a camera that
// still targets it draws nowhere. Releasing twice does nothing.
class RenderTexture final : public Texture
{
public:
    // `depthBits` is the depth buffer's precision: 0 for none, else 16 or 24.
    RenderTexture(int width, int height, int depthBits, ETextureFormat format = ETextureFormat::ARGB32);

    int GetDepthBits() const { return _depthBits; }
    bool IsCreated() const { return _created; }
    void Release() { _created = false; }

private:
    int _depthBits;
    bool _created = true;
};

}  // namespace Engine
