/*
 * Supplies the two helpers around Parse: a single pass over the raw text that measures bracket
 * nesting without recursion, and the trimming of parser messages. An empty string from the first
 * lets parsing go ahead.
 */
#include "engine/data/JsonParser.h"

namespace Engine::Data
{

std::string JsonParser::CheckDepth(std::string_view text)
{
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text)
    {
        if (inString)
        {
            if (escaped)
            {
                escaped = false;
            }
            else if (c == '\\')
            {
                escaped = true;
            }
            else if (c == '"')
            {
                inString = false;
            }
            continue;
        }
        if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > MaxDepth)
            {
                return "The JSON is nested deeper than " + std::to_string(MaxDepth) + " levels";
            }
        }
        else if ((c == ']' || c == '}') && depth > 0)
        {
            // The depth test above keeps a stray closing bracket from wrapping the unsigned count.
            --depth;
        }
    }
    return {};
}

std::string JsonParser::ParserMessage(const std::exception& error)
{
    std::string_view message = error.what();
    const std::size_t prefixEnd = message.find("] ");
    if (message.starts_with("[json.exception.") && prefixEnd != std::string_view::npos)
    {
        message.remove_prefix(prefixEnd + 2);
    }
    return std::string(message);
}

}  // namespace Engine::Data
