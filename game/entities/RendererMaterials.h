#pragma once

#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/render/ShaderProperties.h"

namespace Quorvane::Entities::StateController::States
{

// The material work the highlight and opacity handlers share: giving a renderer a material of its
// own drawn with one of the project's feedback shaders, found by name in the current runtime's
// shader library (the content's ".shader" files). Main thread only.
class RendererMaterials
{
public:
    // A sprite shader with a "_Black" colour the highlight flashes.
    static constexpr std::string_view ExtendedSpriteShader = "Sprites/Extended";
    // The skeleton shader with a black tint ("_Black") beside its "_Color".
    static constexpr std::string_view SkeletonTintShader = "Skeleton/Tint";

    // Whether the renderer draws a skeleton: its object carries a world skeleton.
    static bool HasSkeleton(const Engine::Renderer& renderer);
    // Whether the renderer has a material and it holds `property`.
    static bool MaterialHas(const Engine::Renderer& renderer, Engine::ShaderPropertyId property);

    // Gives `renderer` its own instance of its material switched to the shader `shaderName`, or,
    // when it has no material, a new material of that shader; either way the material holds the
    // properties the shader declares. A shader the library does not know leaves the renderer as it
    // is, logged as an error under `owner` with `ownerName`, since the content lacks a file.
    static void InstanceWithShader(Engine::Renderer& renderer, std::string_view shaderName,
                                   std::string_view owner, std::string_view ownerName);
};

}  // namespace Quorvane::Entities::StateController::States
