#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::Data
{

// What parsing a text gave: the DOM, or why the text cannot be read.
template <class J>
struct JsonParseResult
{
    // Null when the text cannot be read.
    J Value;
    // Empty when the text was read.
    std::string Error;

    bool Ok() const { return Error.empty(); }
};

// The one way the program parses JSON that comes from outside it: the save, the preferences,
// settings files and the caches that keep them. Every failure is a result, never an exception.
// A text nested deeper than MaxDepth is refused before the parser sees it: building and copying
// a DOM recurses into nested values, and one stored hostile text would end the stack on every
// start. J is nlohmann::json or nlohmann::ordered_json.
class JsonParser final
{
public:
    // The deepest nesting of arrays and objects a text may have. Far above anything the game
    // writes (a save document nests about a dozen levels) and far below what exhausts the stack
    // of a sanitizer build.
    static constexpr std::size_t MaxDepth = 512;

    // The DOM of `text`, or the reason it cannot be read: nested deeper than MaxDepth, not JSON
    // (the parser's own words, "parse error at line 1, column 2: ..."), or holding a number no
    // double holds ("1e400"). An empty text is not JSON.
    template <class J>
    static JsonParseResult<J> Parse(std::string_view text)
    {
        JsonParseResult<J> result;
        result.Error = CheckDepth(text);
        if (!result.Error.empty())
        {
            return result;
        }
        try
        {
            result.Value = J::parse(text.begin(), text.end());
        }
        catch (const typename J::exception& error)
        {
            result.Value = nullptr;
            result.Error = ParserMessage(error);
        }
        return result;
    }

private:
    // Why `text` is nested too deep; empty when it is not. Brackets inside strings do not count;
    // unbalanced brackets are left for the parser to report.
    static std::string CheckDepth(std::string_view text);
    // The parser's message without its "[json.exception.parse_error.101] " prefix.
    static std::string ParserMessage(const std::exception& error);
};

}  // namespace Engine::Data
