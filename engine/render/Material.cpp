#include "engine/render/Material.h"

#include <utility>

namespace Engine
{

Material::Material(std::string shaderName, std::string name)
    : _shaderName(std::move(shaderName))
    , _name(name.empty() ? _shaderName : std::move(name))
{
}

}  // namespace Engine
