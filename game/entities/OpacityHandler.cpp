/*
 * Fades an object by writing alpha to two parallel kinds of renderer. The constructor prepares the
 * materials and records, index by index, each mesh renderer and the colour property it can fade
 * by. SetAlpha relies on that pairing, and Dispose empties the lists, which turns later fades into
 * loops over nothing.
 */
#include "game/entities/OpacityHandler.h"

#include <memory>

#include "engine/render/MaterialPropertyBlock.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/entities/RendererMaterials.h"

namespace Quorvane::Entities::StateController::States
{

namespace
{

constexpr Engine::ShaderPropertyId ColorId = Engine::PropertyToId(OpacityHandler::ColorProperty);

}  // namespace

OpacityHandler::OpacityHandler(Engine::SceneObject& target)
    : _name(Core::Extensions::SceneObjectExtensions::GetScenePath(target))
{
    using Core::Extensions::SceneObjectExtensions;
    for (Engine::SpriteRenderer* sprite : SceneObjectExtensions::Q<Engine::SpriteRenderer>(target))
    {
        _spriteRenderers.emplace_back(sprite);
    }
    for (Engine::MeshRenderer* mesh : SceneObjectExtensions::Q<Engine::MeshRenderer>(target))
    {
        // GetMaterial is called for its side effect: it gives the renderer its own material
        // instance.
        if (RendererMaterials::MaterialHas(*mesh, ColorId))
        {
            (void)mesh->GetMaterial();
        }
        else if (RendererMaterials::HasSkeleton(*mesh))
        {
            RendererMaterials::InstanceWithShader(*mesh, RendererMaterials::SkeletonTintShader,
                                                  "OpacityHandler", _name);
        }
        _renderers.emplace_back(mesh);
        // Asked again because the shader switch may have added the property or failed. An empty id
        // keeps the two lists aligned for a mesh that cannot fade.
        _propertyNames.push_back(RendererMaterials::MaterialHas(*mesh, ColorId) ? ColorId
                                                                                : Engine::ShaderPropertyId{});
    }
}

void OpacityHandler::SetAlpha(float alpha)
{
    for (const Engine::Ref<Engine::SpriteRenderer>& held : _spriteRenderers)
    {
        if (Engine::SpriteRenderer* sprite = held.Get())
        {
            sprite->SetColor(sprite->GetColor().WithAlpha(alpha));
        }
    }
    for (std::size_t index = 0; index < _renderers.size(); ++index)
    {
        Engine::MeshRenderer* mesh = _renderers[index].Get();
        if (mesh == nullptr || _propertyNames[index] == Engine::ShaderPropertyId{})
        {
            continue;
        }
        Engine::MaterialPropertyBlock block;
        // The present block is read first, so values other code put there survive the write.
        mesh->GetPropertyBlock(block);
        block.SetColor(_propertyNames[index], Engine::Color::White().WithAlpha(alpha));
        mesh->SetPropertyBlock(block);
    }
}

void OpacityHandler::Dispose()
{
    _spriteRenderers.clear();
    _renderers.clear();
    _propertyNames.clear();
}

}  // namespace Quorvane::Entities::StateController::States
