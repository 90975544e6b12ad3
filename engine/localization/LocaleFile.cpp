/*
 * Parses one locale file into its locale and string tables. ParseLocaleFile checks the root, code
 * and name first, then walks the members in file order and hands each table to ReadTable. A
 * FileReport made at the start is passed along, so each problem is logged with the file's name.
 */
#include "engine/localization/LocaleFile.h"

#include <exception>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Engine::Localization
{
namespace
{

using Json = nlohmann::ordered_json;

// Prefixes log lines with the file's name. It holds a view of that name, so it must not outlive
// the caller's string.
class FileReport
{
public:
    explicit FileReport(std::string_view source) : _source(source) {}

    void Error(const std::string& problem) const { Log::Error(Line(problem)); }
    void Warning(const std::string& problem) const { Log::Warning(Line(problem)); }

private:
    std::string Line(const std::string& problem) const
    {
        return "String table file '" + std::string(_source) + "': " + problem;
    }

    std::string_view _source;
};

// The non-empty text under `member`, or none after logging why not.
std::optional<std::string> ReadRequiredText(const Json& root, const char* member, const FileReport& report)
{
    const auto found = root.find(member);
    // The order matters: get_ref throws on a value of another type, so the text check has to come
    // before it.
    if (found == root.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
    {
        report.Error(std::string("\"") + member + "\" must be a non-empty text");
        return std::nullopt;
    }
    return found->get<std::string>();
}

// Builds one table from its key and text pairs. A bad entry is logged under table and key, such as
// 'Strings.ui.button.ok', and the others still load.
StringTable ReadTable(const std::string& name, const Json& entries, const std::string& localeCode,
                      const FileReport& report)
{
    StringTable table(name, localeCode);
    for (const auto& [key, text] : entries.items())
    {
        if (!text.is_string())
        {
            report.Error("entry '" + name + "." + key + "' is not a text; skipped");
            continue;
        }
        table.Set(key, text.get<std::string>());
    }
    return table;
}

}  // namespace

std::optional<LocaleFile> ParseLocaleFile(std::string_view json, std::string_view source)
{
    const FileReport report(source);
    Json root;
    try
    {
        root = Json::parse(json);
    }
    catch (const Json::exception& error)
    {
        report.Error(std::string("not valid JSON (") + error.what() + ")");
        return std::nullopt;
    }
    if (!root.is_object())
    {
        report.Error("the file is not a JSON object");
        return std::nullopt;
    }
    auto code = ReadRequiredText(root, "code", report);
    auto name = ReadRequiredText(root, "name", report);
    // Both members are read before this check, so a file lacking both gets both errors in one run.
    if (!code || !name)
    {
        return std::nullopt;
    }
    // The texts are moved out of code and name here; later steps take the code from file.Locale.
    LocaleFile file{{std::move(*code), std::move(*name)}, {}};
    for (const auto& [member, value] : root.items())
    {
        if (member == "code" || member == "name")
        {
            continue;
        }
        // Unknown members cost a warning only, so a file with extra data still loads.
        if (member != "tables")
        {
            report.Warning("unknown member '" + member + "' ignored");
            continue;
        }
        if (!value.is_object())
        {
            report.Error("\"tables\" must be an object of tables");
            // Drops the locale as well, although its code and name were valid.
            return std::nullopt;
        }
        for (const auto& [tableName, entries] : value.items())
        {
            if (!entries.is_object())
            {
                report.Error("table '" + tableName + "' is not an object; skipped");
                continue;
            }
            // Appending in iteration order keeps the tables in file order, which ordered_json
            // preserves.
            file.Tables.push_back(ReadTable(tableName, entries, file.Locale.Code, report));
        }
    }
    return file;
}

}  // namespace Engine::Localization
