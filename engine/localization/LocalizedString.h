#pragma once

#include <string>

namespace Engine::Localization
{

// A reference to one localised text as designers author it: the table and the key inside it.
// Components hold it as data and resolve it through the LocalizationSystem (Resolve for the text
// now, Watch to follow locale changes). An empty table means the system's default table; an
// empty key means no text at all (an optional caption left blank).
struct LocalizedString
{
    std::string Table;
    std::string Key;

    bool IsEmpty() const { return Key.empty(); }

    friend bool operator==(const LocalizedString&, const LocalizedString&) = default;
};

}  // namespace Engine::Localization
