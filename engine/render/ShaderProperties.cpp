/*
 * Stores typed values in a flat list that holds at most one entry per id. Reads search it with
 * Find and fall back to a default; Set and AddMissing look for the id before appending, which
 * keeps ids unique.
 */
#include "engine/render/ShaderProperties.h"

#include <utility>

namespace Engine
{

bool ShaderProperties::HasFloat(ShaderPropertyId id) const
{
    const Value* value = Find(id);
    return value != nullptr && std::holds_alternative<float>(*value);
}

float ShaderProperties::GetFloat(ShaderPropertyId id) const
{
    return Get(id, 0.0f);
}

Color ShaderProperties::GetColor(ShaderPropertyId id) const
{
    return Get(id, Color::Clear());
}

Vector4 ShaderProperties::GetVector(ShaderPropertyId id) const
{
    return Get(id, Vector4());
}

std::shared_ptr<Texture> ShaderProperties::GetTexture(ShaderPropertyId id) const
{
    return Get(id, std::shared_ptr<Texture>());
}

void ShaderProperties::AddMissing(const ShaderProperties& defaults)
{
    for (const Entry& entry : defaults._entries)
    {
        // Matched by id alone: a float held under an id keeps out a colour default for it.
        if (Find(entry.Id) == nullptr)
        {
            _entries.push_back(entry);
        }
    }
}

// The pointer aims into _entries, so appending an entry may leave it dangling.
const ShaderProperties::Value* ShaderProperties::Find(ShaderPropertyId id) const
{
    for (const Entry& entry : _entries)
    {
        if (entry.Id == id)
        {
            return &entry.Stored;
        }
    }
    return nullptr;
}

void ShaderProperties::Set(ShaderPropertyId id, Value value)
{
    for (Entry& entry : _entries)
    {
        if (entry.Id == id)
        {
            // Assigning the variant changes its type too: after SetColor over a float, HasFloat is
            // false and GetFloat gives 0.
            entry.Stored = std::move(value);
            return;
        }
    }
    _entries.push_back({id, std::move(value)});
}

}  // namespace Engine
