#pragma once

#include <string_view>

#include "engine/render/ShaderProperties.h"

namespace Engine
{

// Property values that override a renderer's material for that renderer alone, without making a
// material instance (a tint flash, a radial fill amount). A plain value: Renderer::GetPropertyBlock
// copies the renderer's block out and SetPropertyBlock copies one in, so the usual pattern is get,
// change, set. Reading a property the block does not hold gives the type's default.
class MaterialPropertyBlock
{
public:
    bool IsEmpty() const { return _properties.IsEmpty(); }
    void Clear() { _properties.Clear(); }
    bool HasProperty(std::string_view name) const { return _properties.Has(PropertyToId(name)); }
    bool HasProperty(ShaderPropertyId id) const { return _properties.Has(id); }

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

private:
    ShaderProperties _properties;
};

}  // namespace Engine
