#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Localization
{

// The texts of one table ("Strings", "Tutorial") in one locale, by key. Keys and texts are kept
// exactly as authored; a text may hold composite format items ("{0}") that callers fill in.
class StringTable
{
public:
    StringTable(std::string name, std::string localeCode);

    const std::string& Name() const { return _name; }
    const std::string& LocaleCode() const { return _localeCode; }

    // The text of `key`, or none when this table has no entry for it (an entry may hold the empty
    // text, which is a translation). The view is valid while the table lives and the entry is not
    // set again.
    std::optional<std::string_view> Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return _entries.contains(key); }

    // Adds the entry, or replaces the text of an existing one.
    void Set(std::string key, std::string text);

    std::size_t Size() const { return _entries.size(); }

private:
    std::string _name;
    std::string _localeCode;
    std::map<std::string, std::string, std::less<>> _entries;
};

}  // namespace Engine::Localization
