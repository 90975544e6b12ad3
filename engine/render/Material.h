#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/ShaderProperties.h"

namespace Engine
{

// A material: the name of the shader that draws with it and the values of that shader's named
// properties (floats, colours, vectors, textures). Headless, nothing reads the values but the game
// and its tests. A material knows the properties it was given, authored with it or set since, and
// HasProperty answers for those. Materials are shared through std::shared_ptr: a renderer's shared
// material may sit on many renderers, and Renderer::GetMaterial gives a renderer its own copy.
//
// Copying a material (the copy constructor) gives an independent material with the same shader,
// name and property values; textures stay shared, as assets are.
class Material
{
public:
    explicit Material(std::string shaderName, std::string name = {});
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The shader may be switched by name at any time; the property values stay.
    const std::string& GetShaderName() const { return _shaderName; }
    void SetShaderName(std::string shaderName) { _shaderName = std::move(shaderName); }

    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToId(name)); }
    bool HasProperty(ShaderPropertyId id) const { return _properties.Has(id); }
    bool HasFloat(std::string_view name) const { return HasFloat(PropertyToId(name)); }
    bool HasFloat(ShaderPropertyId id) const { return _properties.HasFloat(id); }

    // Reading a property the material does not have, or that holds another type, gives the type's
    // default (see ShaderProperties).
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
    float GetFloat(ShaderPropertyId id) const { return _properties.GetFloat(id); }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    void SetFloat(ShaderPropertyId id, float value) { _properties.SetFloat(id, value); }

    Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
    Color GetColor(ShaderPropertyId id) const { return _properties.GetColor(id); }
    void SetColor(std::string_view name, Color value) { SetColor(PropertyToId(name), value); }
    void SetColor(ShaderPropertyId id, Color value) { _properties.SetColor(id, value); }

    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToId(name)); }
    Vector4 GetVector(ShaderPropertyId id) const { return _properties.GetVector(id); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(PropertyToId(name), value); }
    void SetVector(ShaderPropertyId id, Vector4 value) { _properties.SetVector(id, value); }

    std::shared_ptr<Texture> GetTexture(std::string_view name) const
    {
        return GetTexture(PropertyToId(name));
    }
    std::shared_ptr<Texture> GetTexture(ShaderPropertyId id) const { return _properties.GetTexture(id); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value)
    {
        SetTexture(PropertyToId(name), std::move(value));
    }
    void SetTexture(ShaderPropertyId id, std::shared_ptr<Texture> value)
    {
        _properties.SetTexture(id, std::move(value));
    }

private:
    std::string _shaderName;
    std::string _name;
    ShaderProperties _properties;
};

}  // namespace Engine
