#pragma once

#include <string>

#include "engine/render/ShaderProperties.h"

namespace Engine
{

// What a shader is headless: its name and the properties it declares, each with its default
// value. Nothing is compiled or drawn; a material names its shader, and taking on a shader
// (Material::SetShader) gives the material the properties the shader declares. Immutable once
// made; shared read-only through std::shared_ptr<const Shader>.
class Shader
{
public:
    Shader(std::string name, ShaderProperties properties);

    const std::string& GetName() const { return _name; }
    // The declared properties with their defaults.
    const ShaderProperties& GetProperties() const { return _properties; }

private:
    std::string _name;
    ShaderProperties _properties;
};

}  // namespace Engine
