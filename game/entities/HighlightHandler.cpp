/*
 * Flashes a target's renderers by tweening one colour in their property blocks. Construction sorts
 * the renderers into two parallel lists, one of weak references and one of property ids, and an
 * empty id marks a renderer that cannot flash. Punch walks both lists by index and starts an
 * independent tween sequence for each renderer that is alive and has an id. All sequences share
 * one cancellation token, which Dispose cancels.
 */
#include "game/entities/HighlightHandler.h"

#include <memory>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tweens/Tweens.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/extensions/TweenTaskExtensions.h"
#include "game/entities/RendererMaterials.h"

namespace Quorvane::Entities::StateController::States
{

namespace
{

constexpr Engine::ShaderPropertyId BlackId = Engine::PropertyToId(HighlightHandler::BlackProperty);

Engine::Color ReadBlack(const Engine::Ref<Engine::Renderer>& renderer)
{
    Engine::MaterialPropertyBlock block;
    if (const Engine::Renderer* live = renderer.Get())
    {
        // A destroyed renderer leaves the block empty, so a tween that outlives it still gets a
        // colour to work from.
        live->GetPropertyBlock(block);
    }
    return block.GetColor(BlackId);
}

void WriteBlack(const Engine::Ref<Engine::Renderer>& renderer, Engine::Color color)
{
    Engine::Renderer* live = renderer.Get();
    if (live == nullptr)
    {
        return;
    }
    Engine::MaterialPropertyBlock block;
    // The current block is fetched first because setting a block replaces the whole of it; other
    // properties set on the renderer survive the flash.
    live->GetPropertyBlock(block);
    block.SetColor(BlackId, color);
    live->SetPropertyBlock(block);
}

}  // namespace

HighlightHandler::HighlightHandler(Engine::SceneObject& target)
    : _name(Core::Extensions::SceneObjectExtensions::GetScenePath(target))
{
    for (Engine::Renderer* renderer : Core::Extensions::SceneObjectExtensions::Q<Engine::Renderer>(target))
    {
        if (renderer->GetSceneObject().CompareTag(EditorModeOnlyTag))
        {
            continue;
        }
        if (RendererMaterials::MaterialHas(*renderer, BlackId))
        {
            (void)renderer->GetMaterial();
        }
        else if (dynamic_cast<Engine::SpriteRenderer*>(renderer) != nullptr)
        {
            RendererMaterials::InstanceWithShader(*renderer, RendererMaterials::ExtendedSpriteShader,
                                                  "HighlightHandler", _name);
        }
        else if (dynamic_cast<Engine::MeshRenderer*>(renderer) != nullptr &&
                 RendererMaterials::HasSkeleton(*renderer))
        {
            RendererMaterials::InstanceWithShader(*renderer, RendererMaterials::SkeletonTintShader,
                                                  "HighlightHandler", _name);
        }
        _renderers.emplace_back(renderer);
        // The material is asked again because the branches above may have replaced it. An entry is
        // pushed even without the property, which keeps both lists aligned by index.
        _propertyNames.push_back(
            RendererMaterials::MaterialHas(*renderer, BlackId) ? BlackId : Engine::ShaderPropertyId{});
    }
}

void HighlightHandler::Punch()
{
    const Engine::CancellationToken token = _cancellationTokenSource.Token();
    for (std::size_t index = 0; index < _renderers.size(); ++index)
    {
        Engine::Renderer* renderer = _renderers[index].Get();
        if (renderer == nullptr || _propertyNames[index] == Engine::ShaderPropertyId{})
        {
            continue;
        }
        // The lambdas run after this loop has moved on, so they capture a weak reference by value,
        // not the raw pointer.
        const Engine::Ref<Engine::Renderer> held = _renderers[index];
        auto read = [held] { return ReadBlack(held); };
        auto write = [held](Engine::Color color) { WriteBlack(held, color); };
        Engine::Tweens::Sequence flash = Engine::Tweens::CreateSequence();
        // Appended tweens run one after the other: white is reached at 0.15 s and black at 0.45 s.
        flash.Append(Engine::Tweens::To(read, write, Engine::Color::White(), ToWhiteSeconds))
            .Append(Engine::Tweens::To(read, write, Engine::Color::Black(), ToBlackSeconds));
        flash.OnComplete([held] { WriteBlack(held, Engine::Color::Black()); })
            .SetLink(renderer->GetSceneObject());
        Core::Extensions::TweenTaskExtensions::ToTaskWithImmediateCancel(flash, token).Forget();
    }
}

void HighlightHandler::Dispose()
{
    // The cancelled source is never replaced, so later flashes receive a token that is already
    // cancelled.
    _cancellationTokenSource.Cancel();
}

}  // namespace Quorvane::Entities::StateController::States
