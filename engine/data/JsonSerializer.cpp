/*
 * Turns text into a JSON DOM and back, while the header's templates convert between that DOM and
 * typed values.
 */
#include "engine/data/JsonSerializer.h"

#include <algorithm>

#include "engine/data/JsonParser.h"

namespace Engine::Data
{

Json JsonSerializer::Parse(const JsonContext& context, std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    if (std::all_of(text.begin(), text.end(), isBlank))
    {
        return nullptr;
    }
    JsonParseResult<Json> parsed = JsonParser::Parse<Json>(text);
    if (!parsed.Ok())
    {
        context.Fail(std::move(parsed.Error));
    }
    return std::move(parsed.Value);
}

std::string JsonSerializer::Dump(const Json& json, EJsonForm form, bool indented)
{
    const int indent = form == EJsonForm::Typed && indented ? 2 : -1;
    // An indent of -1 gives one line. Bytes that are not valid UTF-8 become the replacement
    // character, where the default handler would throw.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Engine::Data
