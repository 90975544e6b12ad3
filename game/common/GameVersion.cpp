/*
 * Turns version text into three numbers, orders versions by them and writes them back as text. The
 * constructor cuts the text at dots and hands each piece to ParsePart, which throws on a malformed
 * one. Current lets that exception through for the build's own text, while
 * ParseStoredVersionOrZero turns it into a warning and 0.0.0.
 */
#include "game/common/GameVersion.h"

#include <charconv>

#include "engine/core/Exceptions.h"
#include "framework/logging/Log.h"

#ifndef QUORVANE_APP_VERSION
#error "The build must define QUORVANE_APP_VERSION"
#endif

namespace Quorvane::Common
{

namespace
{

std::int32_t ParsePart(std::string_view part, std::string_view whole)
{
    std::int32_t value = 0;
    const char* end = part.data() + part.size();
    // from_chars takes no sign of its own; a leading '-' is part of a decimal number, '+' is not.
    const auto [stop, error] = std::from_chars(part.data(), end, value);
    // Overflow shows up in `error`, trailing characters in `stop`: "0-beta" parses as 0 but stops
    // at the '-', so it is refused.
    if (part.empty() || error != std::errc() || stop != end)
    {
        throw Engine::FormatException("Version '" + std::string(whole) + "' is not a version");
    }
    return value;
}

}  // namespace

GameVersion::GameVersion(std::string_view version)
{
    std::size_t start = 0;
    for (std::size_t index = 0; index < _version.size(); ++index)
    {
        const std::size_t dot = version.find('.', start);
        // A count of npos takes the rest of the text. For "1.2" the parts are "1" and "2"; the
        // return below then leaves the patch at its initial 0.
        const std::string_view part =
            version.substr(start, dot == std::string_view::npos ? dot : dot - start);
        _version[index] = ParsePart(part, version);
        if (dot == std::string_view::npos)
        {
            return;
        }
        // After a final dot, as in "1.2.", this equals the text's size, which substr accepts; the
        // resulting empty part is refused.
        start = dot + 1;
    }
}

const char* GameVersion::BuildVersion()
{
    return QUORVANE_APP_VERSION;
}

GameVersion GameVersion::Current()
{
    return GameVersion(BuildVersion());
}

std::int32_t GameVersion::CompareTo(const GameVersion* obj) const
{
    if (obj == nullptr)
    {
        throw Engine::ArgumentException("Object is not a GameVersion");
    }
    for (std::size_t index = 0; index < _version.size(); ++index)
    {
        if (_version[index] != obj->_version[index])
        {
            // The first differing part decides, so 1.10.0 is later than 1.9.5.
            return _version[index] > obj->_version[index] ? 1 : -1;
        }
    }
    return 0;
}

std::string GameVersion::ToString() const
{
    return std::to_string(_version[0]) + "." + std::to_string(_version[1]) + "." +
           std::to_string(_version[2]);
}

GameVersion ParseStoredVersionOrZero(std::string_view version)
{
    try
    {
        return GameVersion(version);
    }
    catch (const Engine::FormatException& error)
    {
        Logging::Log::WarningTag("GameVersion", std::string(error.what()) + "; read as 0.0.0");
        return GameVersion(0, 0, 0);
    }
}

}  // namespace Quorvane::Common
