/*
 * Checks how the JSON text of one locale file becomes a locale with its string tables, and how
 * problems are reported. The parser separates two kinds of fault: a bad table or entry is logged
 * and left out, while a file that cannot name its locale is rejected and yields no value. The
 * tests read the captured log as well as the result, since the log is where the reason for a skip
 * or rejection appears.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/localization/LocaleFile.h"

namespace Engine::Localization
{
namespace
{

TEST(LocaleFileTest, ReadsTheLocaleAndItsTablesInFileOrder)
{
    // Starts capturing before the parse, so the final check can show that a well-formed file logs
    // nothing.
    ScopedLogCapture log;
    const auto file = ParseLocaleFile(R"json({
        "code": "de", "name": "Deutsch (de)",
        "tables": {
            "Tutorial": { "tutorial.tap": "Tippe hier!" },
            "Strings": { "ui.button.ok": "OK", "ui.time": "{0}T {1}Std", "ui.blank": "" }
        }
    })json",
                                      "de.json");
    // The assertion ends the test here on failure; the lines below dereference the optional.
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->Locale, (Locale{"de", "Deutsch (de)"}));
    ASSERT_EQ(file->Tables.size(), 2u);
    // Tutorial stays first as in the file, so the tables are not sorted by name.
    EXPECT_EQ(file->Tables[0].Name(), "Tutorial");
    const StringTable& strings = file->Tables[1];
    EXPECT_EQ(strings.LocaleCode(), "de");
    EXPECT_EQ(strings.Size(), 3u);
    EXPECT_EQ(strings.Find("ui.time"), "{0}T {1}Std");
    EXPECT_EQ(strings.Find("ui.blank"), "");
    // An unknown key gives nullopt, which differs from a key whose text is present.
    EXPECT_EQ(strings.Find("ui.missing"), std::nullopt);
    EXPECT_TRUE(log->Entries().empty());
}

TEST(LocaleFileTest, SkipsBadTablesAndEntriesAndLoadsTheRest)
{
    ScopedLogCapture log;
    const auto file = ParseLocaleFile(R"json({
        "code": "en", "name": "English (en)", "flag": "uk",
        "tables": {
            "Broken": ["not", "a", "table"],
            "Strings": { "ui.count": 3, "ui.button.ok": "OK", "ui.nested": { "a": "b" } }
        }
    })json",
                                      "en.json");
    ASSERT_TRUE(file.has_value());
    // The malformed table is left out entirely, not kept as an empty one.
    ASSERT_EQ(file->Tables.size(), 1u);
    // One of three entries remains: a number and a nested object are not converted to text. Both
    // are named in the log by table and key.
    EXPECT_EQ(file->Tables[0].Size(), 1u);
    EXPECT_EQ(file->Tables[0].Find("ui.button.ok"), "OK");
    EXPECT_TRUE(
        log->Contains(ELogLevel::Error, "String table file 'en.json': table 'Broken' is not an object"));
    EXPECT_TRUE(log->Contains(ELogLevel::Error, "entry 'Strings.ui.count' is not a text"));
    EXPECT_TRUE(log->Contains(ELogLevel::Error, "entry 'Strings.ui.nested' is not a text"));
    // An unknown member is just a warning and does not affect the rest of the file.
    EXPECT_TRUE(log->Contains(ELogLevel::Warning, "unknown member 'flag' ignored"));
}

TEST(LocaleFileTest, RejectsAFileThatCannotDescribeALocale)
{
    // Pairs a file text with the problem that has to appear in the log after the file name.
    struct Case
    {
        const char* Json;
        const char* Problem;
    };
    const Case cases[] = {
        {R"json({"code": "en", "name": "English (en)", "tables": {)json", "not valid JSON"},
        {"", "not valid JSON"},
        {R"json([{"code": "en"}])json", "the file is not a JSON object"},
        {R"json({"name": "English (en)"})json", "\"code\" must be a non-empty text"},
        {R"json({"code": 7, "name": "English (en)"})json", "\"code\" must be a non-empty text"},
        {R"json({"code": "en", "name": ""})json", "\"name\" must be a non-empty text"},
        {R"json({"code": "en", "name": "English (en)", "tables": []})json",
         "\"tables\" must be an object of tables"},
    };
    for (const auto& c : cases)
    {
        // A new capture for each case, so a message from an earlier case cannot satisfy a later
        // check.
        ScopedLogCapture log;
        EXPECT_FALSE(ParseLocaleFile(c.Json, "broken.json").has_value()) << c.Json;
        EXPECT_TRUE(
            log->Contains(ELogLevel::Error, std::string("String table file 'broken.json': ") + c.Problem))
            << c.Json;
    }
}

// Leaving out "tables" is accepted, whereas a "tables" member of the wrong kind makes the parser
// reject the file.
TEST(LocaleFileTest, ALocaleWithoutTablesIsValid)
{
    const auto file = ParseLocaleFile(R"json({"code": "fr", "name": "Français (fr)"})json", "fr.json");
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->Tables.empty());
}

}  // namespace
}  // namespace Engine::Localization
