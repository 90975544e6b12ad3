#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/DateTime.h"

namespace Quorvane::Core::Extensions
{

// The duration texts of the timers the player sees.
struct DateTimeExtensions
{
    // Whole seconds since the Unix epoch, truncated toward zero.
    static std::int64_t TotalSeconds(const Engine::Data::DateTime& dateTime);

    // "HH:MM:SS" from one hour on (hours not wrapped at 24: 30 hours give "30:00:00"), "MM:SS"
    // below. Each field has at least two digits; a negative duration gives negative fields
    // (-75 s is "-01:-15").
    static std::string FormatHHMMSS(std::int32_t seconds);

    // From one day on, `dayFormat` applied to (whole days, hours within the day), "{0}" and "{1}"
    // (the localised "ui.time.d_h_format"); below a day, FormatHHMMSS. Throws FormatException for
    // a malformed `dayFormat`.
    static std::string FormatDDHHMMSS(std::int32_t seconds, std::string_view dayFormat);
};

struct FormatExtensions
{
    // "HH:MM:SS" with truncating division: hours not capped (100 hours give "100:00:00"),
    // negative inputs give negative fields.
    static std::string ToTimeFormatHHMMSS(std::int64_t seconds);
};

}  // namespace Quorvane::Core::Extensions
