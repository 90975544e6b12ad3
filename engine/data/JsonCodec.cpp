#include "engine/data/JsonCodec.h"

#include <cmath>

namespace Engine::Data::Detail
{

double FloatForWriting(float value)
{
    if (!std::isfinite(value))
    {
        return static_cast<double>(value);
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    std::from_chars(text, written.ptr, shortest);
    // Read back through a double, the shortest text of a few floats rounds twice and lands on a
    // neighbour; the exact double of the float never does.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

std::int64_t ParseEnumText(const JsonContext& context, const EnumInfo& info, std::string_view text)
{
    if (const std::optional<std::int64_t> value = info.ValueOf(text))
    {
        return *value;
    }
    if (const std::optional<std::int64_t> number = ParseInteger<std::int64_t>(text))
    {
        return *number;
    }
    context.Fail("Requested value '" + std::string(text) + "' was not found in " + info.FullName());
}

std::string EnumKeyText(const EnumInfo& info, std::int64_t value)
{
    const std::optional<std::string_view> name = info.NameOf(value);
    return name ? std::string(*name) : std::to_string(value);
}

}  // namespace Engine::Data::Detail
