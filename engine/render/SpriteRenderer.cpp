#include "engine/render/SpriteRenderer.h"

#include "engine/Runtime.h"
#include "engine/render/ShaderLibrary.h"

namespace Engine
{

SpriteRenderer::SpriteRenderer()
    : _defaultMaterial(Runtime::Current().GetShaders().GetDefaultSpriteMaterial())
{
    SetSharedMaterial(nullptr);
}

std::shared_ptr<Material> SpriteRenderer::DefaultMaterial() const
{
    return _defaultMaterial;
}

Bounds SpriteRenderer::GetLocalBounds() const
{
    if (!_sprite)
    {
        return {};
    }
    Bounds bounds = _sprite->GetBounds();
    // Flipping mirrors the quad about the pivot, which is the local origin.
    if (_flipX)
    {
        bounds.Center.X = -bounds.Center.X;
    }
    if (_flipY)
    {
        bounds.Center.Y = -bounds.Center.Y;
    }
    return bounds;
}

}  // namespace Engine
