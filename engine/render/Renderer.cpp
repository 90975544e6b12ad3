/*
 * Takes a renderer's local box into world space and manages its one material slot, where
 * _ownsMaterial tells a shared material from the renderer's own copy.
 */
#include "engine/render/Renderer.h"

#include <utility>

#include "engine/scene/SceneObject.h"

namespace Engine
{

Bounds Renderer::GetBounds() const
{
    const Bounds local = GetLocalBounds();
    const Transform& transform = GetTransform();
    const Vector3 min = local.Min();
    const Vector3 max = local.Max();
    // Seeded with corner 0 (min) at zero size, so the box never takes in a point the renderer does
    // not cover.
    Bounds world(transform.TransformPoint(min), Vector3::Zero());
    // Rotation and mirroring may turn any corner into the new minimum: take in all eight.
    for (int corner = 1; corner < 8; ++corner)
    {
        // Bits 0, 1 and 2 pick max over min on X, Y and Z: corner 5 (binary 101) is (max.X, min.Y,
        // max.Z).
        world.Encapsulate(
            transform.TransformPoint({(corner & 1) != 0 ? max.X : min.X, (corner & 2) != 0 ? max.Y : min.Y,
                                      (corner & 4) != 0 ? max.Z : min.Z}));
    }
    return world;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    _material = material != nullptr ? std::move(material) : DefaultMaterial();
    // Cleared even when the material passed in is this renderer's own copy, so the next
    // GetMaterial copies that again.
    _ownsMaterial = false;
}

const std::shared_ptr<Material>& Renderer::GetMaterial()
{
    if (_material && !_ownsMaterial)
    {
        auto instance = std::make_shared<Material>(*_material);
        instance->SetName(_material->GetName() + " (Instance)");
        _material = std::move(instance);
        _ownsMaterial = true;
    }
    return _material;
}

}  // namespace Engine
