#include "engine/data/JsonSerializer.h"

#include <algorithm>

namespace Engine::Data
{

Json JsonSerializer::Parse(const JsonContext& context, std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    if (std::all_of(text.begin(), text.end(), isBlank))
    {
        return nullptr;
    }
    try
    {
        return Json::parse(text.begin(), text.end());
    }
    catch (const Json::parse_error& error)
    {
        // Keep the parser's own words ("parse error at line 1, column 2: ...") without its prefix.
        std::string_view message = error.what();
        const std::size_t prefixEnd = message.find("] ");
        if (prefixEnd != std::string_view::npos)
        {
            message.remove_prefix(prefixEnd + 2);
        }
        context.Fail(std::string(message));
    }
}

std::string JsonSerializer::Dump(const Json& json, EJsonForm form)
{
    const int indent = form == EJsonForm::Typed ? 2 : -1;
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Engine::Data
