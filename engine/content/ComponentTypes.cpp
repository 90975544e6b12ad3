/*
 * Looks component types up by exact class or by full name; an unknown key gives null, so callers
 * must check the result.
 */
#include "engine/content/ComponentTypes.h"

namespace Engine::Content
{

const ComponentType* ComponentTypes::Find(std::type_index type) const
{
    const auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : &it->second;
}

const ComponentType* ComponentTypes::FindByName(std::string_view fullName) const
{
    const auto it = _byName.find(fullName);
    return it == _byName.end() ? nullptr : it->second;
}

}  // namespace Engine::Content
