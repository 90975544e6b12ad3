/*
 * Builds materials and fills in a shader's declared properties.
 */
#include "engine/render/Material.h"

#include <utility>

namespace Engine
{

// _shaderName is declared before _name and so initialised first, which lets an unnamed material
// copy its name from it.
Material::Material(std::string shaderName, std::string name)
    : _shaderName(std::move(shaderName))
    , _name(name.empty() ? _shaderName : std::move(name))
{
}

Material::Material(const Shader& shader, std::string name) : Material(shader.GetName(), std::move(name))
{
    AddMissing(shader.GetProperties());
}

void Material::SetShader(const Shader& shader)
{
    _shaderName = shader.GetName();
    AddMissing(shader.GetProperties());
}

}  // namespace Engine
