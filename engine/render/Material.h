#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"

namespace Engine
{

// A material: the name of the shader that draws with it and the values of that shader's named
// properties (floats, colours, vectors, textures). Headless, nothing reads the values but the game
// and its tests. A material knows the properties it was given, authored with it, taken on from its
// shader or set since, and HasProperty answers for those. Materials are shared through
// std::shared_ptr: a renderer's shared material may sit on many renderers, and
// Renderer::GetMaterial gives a renderer its own copy. A material loaded from content (a ".mat"
// file) is named by its address.
//
// Copying a material (the copy constructor) gives an independent material with the same shader,
// name and property values; textures stay shared, as assets are.
class Material : public ShaderProperties
{
public:
    explicit Material(std::string shaderName, std::string name = {});
    // A material of `shader` holding every property it declares, at its default.
    explicit Material(const Shader& shader, std::string name = {});
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The shader may be switched by name at any time; the property values stay.
    const std::string& GetShaderName() const { return _shaderName; }
    void SetShaderName(std::string shaderName) { _shaderName = std::move(shaderName); }
    // Switches to `shader` and takes on each property it declares that the material does not hold
    // yet, at its default; the values the material holds stay.
    void SetShader(const Shader& shader);

private:
    std::string _shaderName;
    std::string _name;
};

}  // namespace Engine
