/*
 * Converts the data version between JSON text and its record, and describes the A/B test records
 * to the type registry. Reading goes from the outside in: first the syntax, then the object, then
 * each member's type and range, with a FormatException at the first step that fails. Writing
 * produces text that the reader accepts again.
 */
#include "remote-settings/SettingsRecords.h"

#include <limits>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/data/JsonParser.h"
#include "engine/data/TypeRegistry.h"

namespace Quorvane::RemoteSettings
{

DataVersion ParseDataVersion(std::string_view text)
{
    using Engine::Data::Json;
    Engine::Data::JsonParseResult<Json> parsed = Engine::Data::JsonParser::Parse<Json>(text);
    if (!parsed.Ok())
    {
        throw Engine::FormatException("DataVersion is not JSON: " + parsed.Error);
    }
    const Json& json = parsed.Value;
    if (!json.is_object())
    {
        throw Engine::FormatException("DataVersion is not a JSON object");
    }
    DataVersion version;
    // A missing or null member skips the block and leaves the record's default, here 0.
    if (const auto member = json.find("Version"); member != json.end() && !member->is_null())
    {
        // The integer test has to come before the range test, which reads the value as a 64-bit
        // integer. A fraction such as 1.5 or a quoted "8" ends here.
        if (!member->is_number_integer())
        {
            throw Engine::FormatException("DataVersion.Version is not a whole number");
        }
        // A number above the 64-bit signed range is held unsigned and would wrap on a signed read.
        const bool inRange = member->is_number_unsigned()
                                 ? member->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                 : std::in_range<std::int32_t>(member->get<std::int64_t>());
        // 2147483647 is accepted and 2147483648 is refused.
        if (!inRange)
        {
            throw Engine::FormatException("DataVersion.Version is out of range");
        }
        // The range check above makes this narrowing lossless.
        version.Version = static_cast<std::int32_t>(member->get<std::int64_t>());
    }
    if (const auto member = json.find("MinVersion"); member != json.end() && !member->is_null())
    {
        if (!member->is_string())
        {
            throw Engine::FormatException("DataVersion.MinVersion is not a text");
        }
        version.MinVersion = member->get<std::string>();
    }
    return version;
}

std::string WriteDataVersion(const DataVersion& version)
{
    Engine::Data::Json json = Engine::Data::Json::object();
    json["Version"] = version.Version;
    // An absent MinVersion is written as null rather than left out, and ParseDataVersion reads
    // null back as none.
    json["MinVersion"] = version.MinVersion ? Engine::Data::Json(*version.MinVersion) : Engine::Data::Json();
    return json.dump();
}

void RegisterRemoteSettingsTypes(Engine::Data::TypeRegistry& registry)
{
    // Each field pairs a text name with a member pointer, so renaming the C++ member alone does
    // not change the name used in the data.
    registry.Register<ABTestCohort>("RemoteSettings.ABTestCohort")
        .Field("Id", &ABTestCohort::Id)
        .Field("Percent", &ABTestCohort::Percent);
    registry.Register<ABTest>("RemoteSettings.ABTest")
        .Field("Name", &ABTest::Name)
        .Field("Cohorts", &ABTest::Cohorts)
        .Field("OverridenTypes", &ABTest::OverridenTypes);
}

}  // namespace Quorvane::RemoteSettings
