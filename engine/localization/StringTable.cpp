/*
 * Keeps the texts in an ordered map whose transparent comparator lets Find search by string_view
 * without building a string.
 */
#include "engine/localization/StringTable.h"

#include <utility>

namespace Engine::Localization
{

StringTable::StringTable(std::string name, std::string localeCode)
    : _name(std::move(name))
    , _localeCode(std::move(localeCode))
{
}

std::optional<std::string_view> StringTable::Find(std::string_view key) const
{
    const auto entry = _entries.find(key);
    if (entry == _entries.end())
    {
        return std::nullopt;
    }
    return std::string_view(entry->second);
}

void StringTable::Set(std::string key, std::string text)
{
    // Unlike insert, this also overwrites the text of a key already present.
    _entries.insert_or_assign(std::move(key), std::move(text));
}

}  // namespace Engine::Localization
