/*
 * Inspects a renderer and, on request, switches its own material to a named shader. The checks
 * change nothing, so OpacityHandler can ask MaterialHas both before and after InstanceWithShader
 * to learn whether the switch gave it the property.
 */
#include "game/entities/RendererMaterials.h"

#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/animation/SkeletonComponent.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/SceneObject.h"
#include "framework/logging/Log.h"

namespace Quorvane::Entities::StateController::States
{

bool RendererMaterials::HasSkeleton(const Engine::Renderer& renderer)
{
    return renderer.GetSceneObject().GetComponent<Engine::Animation::SkeletonAnimation>() != nullptr;
}

bool RendererMaterials::MaterialHas(const Engine::Renderer& renderer, Engine::ShaderPropertyId property)
{
    // The shared material is read because asking for the renderer's own would create an instance.
    const std::shared_ptr<Engine::Material>& material = renderer.GetSharedMaterial();
    return material != nullptr && material->HasProperty(property);
}

void RendererMaterials::InstanceWithShader(Engine::Renderer& renderer, std::string_view shaderName,
                                           std::string_view owner, std::string_view ownerName)
{
    // Looked up before the material is touched, so a missing shader leaves no half-made change.
    const std::shared_ptr<const Engine::Shader> shader =
        Engine::Runtime::Current().GetShaders().Find(shaderName);
    if (shader == nullptr)
    {
        Logging::Log::ErrorTag(owner, "No shader '" + std::string(shaderName) + "' for " +
                                          renderer.GetSceneObject().GetScenePath() + " of " +
                                          std::string(ownerName));
        return;
    }
    if (const std::shared_ptr<Engine::Material>& own = renderer.GetMaterial())
    {
        own->SetShader(*shader);
        return;
    }
    // This material was just made, so no other renderer shares it.
    renderer.SetSharedMaterial(std::make_shared<Engine::Material>(*shader));
}

}  // namespace Quorvane::Entities::StateController::States
