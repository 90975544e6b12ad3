/*
 * Keeps named texts in order and converts them to and from JSON. Integers have no storage of their
 * own: SetInt writes decimal text through SetString, and GetInt parses it back. SetString and
 * ReadText both change _scope and so both drop the text cached by ToText; any new way of changing
 * it must do the same.
 */
#include "game/entities/VariableScope.h"

#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"
#include "engine/data/JsonParser.h"

namespace Quorvane::Entities::StateController
{
namespace
{

bool IsWhiteSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The whole text as a 32-bit decimal integer, with white space around it and one leading sign.
bool TryParseInt(std::string_view text, std::int32_t& value)
{
    while (!text.empty() && IsWhiteSpace(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back()))
    {
        text.remove_suffix(1);
    }
    // from_chars takes a minus sign but no plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
    {
        // "+7" goes on as "7", while "+-7" keeps its plus, so from_chars refuses it and does not
        // read -7.
        text.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses leftovers: "12a" parses as 12 but stops before the "a". A number
    // beyond 32 bits, such as 2147483648, sets the error.
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::int32_t VariableScope::GetInt(const std::string& name, std::int32_t defaultValue) const
{
    std::int32_t value = 0;
    const std::string* text = _scope.Find(name);
    // Text that is no integer counts as absent: "abc" with a default of 5 gives 5.
    return text != nullptr && TryParseInt(*text, value) ? value : defaultValue;
}

void VariableScope::SetInt(const std::string& name, std::int32_t value)
{
    SetString(name, std::to_string(value));
}

void VariableScope::SetString(const std::string& name, std::string value)
{
    _scope.Set(name, std::move(value));
    // Dropped before observers are told, so one that calls ToText in response gets the new value.
    _text.reset();
    _onChanged.OnNext(Engine::Unit{});
}

std::string VariableScope::GetString(const std::string& name, const std::string& defaultValue) const
{
    const std::string* text = _scope.Find(name);
    return text != nullptr ? *text : defaultValue;
}

const std::string& VariableScope::ToText() const
{
    const bool hasObservers = _onChanged.HasObservers();
    // Subscribing changes the output without passing through SetString, so the cached text must
    // also match the present observer flag.
    if (_text && _text->HasObservers == hasObservers)
    {
        return _text->Value;
    }
    nlohmann::ordered_json variables = nlohmann::ordered_json::object();
    for (const auto& [name, text] : _scope)
    {
        variables[name] = text;
    }
    nlohmann::ordered_json store = nlohmann::ordered_json::object();
    store["_scope"] = std::move(variables);
    store["OnChanged"] = {{"HasObservers", hasObservers}};
    _text = Text{store.dump(), hasObservers};
    return _text->Value;
}

void VariableScope::ReadText(std::string_view text)
{
    Engine::Data::JsonParseResult<nlohmann::ordered_json> parsed =
        Engine::Data::JsonParser::Parse<nlohmann::ordered_json>(text);
    if (!parsed.Ok())
    {
        throw Engine::FormatException("The saved variables cannot be read: " + parsed.Error);
    }
    // Anything but a JSON object yields the end iterator, which the check below treats like a
    // missing member.
    const auto variables = parsed.Value.is_object() ? parsed.Value.find("_scope") : parsed.Value.end();
    if (variables == parsed.Value.end() || !variables->is_object())
    {
        throw Engine::FormatException("The saved variables hold no \"_scope\" object");
    }
    // Filled aside and moved in at the end, so a bad entry halfway through throws with _scope
    // untouched.
    Engine::Data::OrderedMap<std::string, std::string> read;
    for (const auto& [name, value] : variables->items())
    {
        if (!value.is_string())
        {
            throw Engine::FormatException("The saved variable '" + name + "' is not a text");
        }
        read.Set(name, value.get<std::string>());
    }
    _scope = std::move(read);
    _text.reset();
}

}  // namespace Quorvane::Entities::StateController
