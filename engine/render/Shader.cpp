/*
 * Takes the name and properties by value and moves them into place.
 */
#include "engine/render/Shader.h"

#include <utility>

namespace Engine
{

Shader::Shader(std::string name, ShaderProperties properties)
    : _name(std::move(name))
    , _properties(std::move(properties))
{
}

}  // namespace Engine
