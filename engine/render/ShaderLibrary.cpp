/*
 * Keeps shaders by name, starting with the built-in sprite shader and the one material made from
 * it.
 */
#include "engine/render/ShaderLibrary.h"

#include <utility>

#include "engine/core/Exceptions.h"

namespace Engine
{

ShaderLibrary::ShaderLibrary()
{
    ShaderProperties properties;
    properties.SetColor("_Color", Color::White());
    auto sprites =
        std::make_shared<const Shader>(std::string(DefaultSpriteShaderName), std::move(properties));
    // Made before Define, because the move there leaves sprites null.
    _defaultSpriteMaterial = std::make_shared<Material>(*sprites, std::string(DefaultSpriteMaterialName));
    Define(std::move(sprites));
}

void ShaderLibrary::Define(std::shared_ptr<const Shader> shader)
{
    if (shader == nullptr)
    {
        throw ArgumentNullException("shader");
    }
    std::string name = shader->GetName();
    _shaders.insert_or_assign(std::move(name), std::move(shader));
}

std::shared_ptr<const Shader> ShaderLibrary::Find(std::string_view name) const
{
    // The map's std::less<> compares the string_view with the keys directly, so no temporary
    // std::string is built.
    const auto found = _shaders.find(name);
    return found != _shaders.end() ? found->second : nullptr;
}

}  // namespace Engine
