#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/localization/Locale.h"
#include "engine/localization/StringTable.h"

namespace Engine::Localization
{

// One locale's string tables as a file holds them. The game keeps one JSON file per locale:
//
//   {
//     "code": "de",
//     "name": "Deutsch (de)",
//     "tables": {
//       "Strings": { "ui.button.ok": "OK", "ui.time.d_h_format": "{0}T {1}Std" },
//       "Tutorial": { "tutorial.tap": "Tippe hier!" }
//     }
//   }
//
// "code" and "name" are the locale's code and display name (both non-empty texts); "tables"
// maps each table name to an object of key → text, and may be left out by a locale without any
// text yet. Tables keep their file order.
struct LocaleFile
{
    Engine::Localization::Locale Locale;
    std::vector<StringTable> Tables;
};

// Reads a locale file. `source` names the file in log lines (its address or path).
//
// Bad content is logged at Error as "String table file '<source>': <problem>" and handled as
// narrowly as possible: a table that is not an object or an entry that is not a text is skipped
// and the rest loads; a member other than the three above is ignored with a warning. Text that
// is not JSON, a root that is not an object, a missing or empty code or name, or "tables" that is
// not an object make the whole file unusable: the answer is none.
std::optional<LocaleFile> ParseLocaleFile(std::string_view json, std::string_view source);

}  // namespace Engine::Localization
