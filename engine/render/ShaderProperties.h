#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace Engine
{

// The id of a named shader property ("_Color", "_Alpha", "_Hole1"). Ids are a 64-bit FNV-1a hash
// of the name, so they are the same in every run and need no shared table; a caller that sets the
// same property every frame computes the id once and keeps it.
struct ShaderPropertyId
{
    std::uint64_t Value = 0;

    friend constexpr bool operator==(ShaderPropertyId, ShaderPropertyId) = default;
};

constexpr ShaderPropertyId PropertyToId(std::string_view name)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : name)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return {hash};
}

// A set of shader property values, each stored under its id with its type, read and written by
// name or by id: the base of materials and per-renderer property blocks. Setting a property replaces its
// value and its type. Reading a property that is absent, or holds another type, gives that type's default (0,
// clear black, the zero vector, no texture).
class ShaderProperties
{
public:
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToId(name)); }
    bool HasProperty(ShaderPropertyId id) const { return Find(id) != nullptr; }
    bool HasFloat(std::string_view name) const { return HasFloat(PropertyToId(name)); }
    bool HasFloat(ShaderPropertyId id) const;
    bool IsEmpty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }
    // Takes every property of `defaults` that this set does not hold, with its value; the
    // properties held already keep theirs.
    void AddMissing(const ShaderProperties& defaults);

    float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
    float GetFloat(ShaderPropertyId id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    void SetFloat(ShaderPropertyId id, float value) { Set(id, value); }

    Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
    Color GetColor(ShaderPropertyId id) const;
    void SetColor(std::string_view name, Color value) { SetColor(PropertyToId(name), value); }
    void SetColor(ShaderPropertyId id, Color value) { Set(id, value); }

    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToId(name)); }
    Vector4 GetVector(ShaderPropertyId id) const;
    void SetVector(std::string_view name, Vector4 value) { SetVector(PropertyToId(name), value); }
    void SetVector(ShaderPropertyId id, Vector4 value) { Set(id, value); }

    std::shared_ptr<Texture> GetTexture(std::string_view name) const
    {
        return GetTexture(PropertyToId(name));
    }
    std::shared_ptr<Texture> GetTexture(ShaderPropertyId id) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value)
    {
        SetTexture(PropertyToId(name), std::move(value));
    }
    void SetTexture(ShaderPropertyId id, std::shared_ptr<Texture> value) { Set(id, std::move(value)); }

private:
    using Value = std::variant<float, Color, Vector4, std::shared_ptr<Texture>>;
    struct Entry
    {
        ShaderPropertyId Id;
        Value Stored;
    };

    const Value* Find(ShaderPropertyId id) const;
    void Set(ShaderPropertyId id, Value value);
    template <class T>
    T Get(ShaderPropertyId id, T fallback) const
    {
        const Value* value = Find(id);
        const T* typed = value != nullptr ? std::get_if<T>(value) : nullptr;
        return typed != nullptr ? *typed : fallback;
    }

    // A handful of properties per material: a flat list beats a map.
    std::vector<Entry> _entries;
};

}  // namespace Engine
