#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonParser.h"
#include "engine/data/JsonSerializer.h"
#include "tests/engine/data/DataTestTypes.h"

namespace Engine::Data::Testing
{
namespace
{

// An array nested `depth` levels deep.
std::string NestedArray(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonParserTest, RefusesDeepNestingAndOverflowingNumbersAndKeepsTheParsersWords)
{
    struct Case
    {
        std::string Text;
        // Empty for a text that is read; else the start of the reason.
        std::string Error;
    };
    const std::string tooDeep = "The JSON is nested deeper than 512 levels";
    const std::vector<Case> cases = {
        {NestedArray(JsonParser::MaxDepth), ""},
        {"{\"a\": " + NestedArray(JsonParser::MaxDepth - 1) + "}", ""},
        {NestedArray(JsonParser::MaxDepth + 1), tooDeep},
        {"{\"a\": " + NestedArray(JsonParser::MaxDepth) + ", \"b\": 1}", tooDeep},
        // Brackets inside texts, escaped quotes among them, are not nesting.
        {"[\"" + std::string(2000, '[') + "\\\"" + std::string(2000, '{') + "\"]", ""},
        // Unbalanced closing brackets neither hide nor add depth: the parser reports them.
        {std::string(600, ']'),
         "parse error at line 1, column 1: syntax error while parsing value - "
         "unexpected ']'"},
        {"[1e400]", "number overflow parsing '1e400'"},
        {"", "parse error at line 1, column 1: syntax error while parsing value - unexpected end of input"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Text.substr(0, 40));
        const JsonParseResult<Json> result = JsonParser::Parse<Json>(c.Text);
        EXPECT_EQ(result.Ok(), c.Error.empty());
        if (!c.Error.empty())
        {
            EXPECT_EQ(result.Error.rfind(c.Error, 0), 0u) << result.Error;
            EXPECT_TRUE(result.Value.is_null());
        }
    }
}

// The three readers of the serializer refuse such a text at the root, as they refuse a text that
// is not JSON: the typed and plain forms log it and give no document, the settings form reports it.
TEST(JsonParserTest, EveryReaderRefusesADeepTextOrAnOverflowingNumberAsUnreadable)
{
    TypeRegistry registry{"Quorvane"};
    RegisterTestTypes(registry);
    const JsonSerializer json(registry);
    struct Case
    {
        std::string Text;
        std::string Error;
    };
    // The shape that ended the stack: a deep member followed by another, so that the parser moves
    // the member while it builds the object (100,000 levels suffice under the sanitizers).
    const std::vector<Case> cases = {
        {"{\"Name\": " + NestedArray(100'000) + ", \"Nick\": \"x\"}",
         "JSON Error at : The JSON is nested deeper than 512 levels"},
        {"{\"Name\": \"a\", \"Weight\": 1e400}", "JSON Error at : number overflow parsing '1e400'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Error);
        ScopedLogCapture capture;
        EXPECT_EQ(json.ReadTyped<Profile>(c.Text), nullptr);
        EXPECT_EQ(json.ReadPlain<Profile>(c.Text), nullptr);
        EXPECT_EQ(capture->Messages(ELogLevel::Error), (std::vector<std::string>{c.Error, c.Error}));
        const SettingsReadResult<Rule> settings = json.ReadSettings<Rule>(c.Text);
        EXPECT_FALSE(settings.Ok());
        EXPECT_EQ(settings.Error, c.Error);
    }
}

}  // namespace
}  // namespace Engine::Data::Testing
