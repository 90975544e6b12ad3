#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Data
{

// A point in time in UTC, kept as 100-nanosecond ticks since the Unix epoch (1970-01-01T00:00:00Z),
// within the years 0001 to 9999. Default construction gives the epoch.
//
// Its text form is ISO 8601 with seven fractional digits and the zone "Z"
// ("2024-03-05T07:08:09.1234567Z"): every value writes and reads back to the same tick.
class DateTime
{
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    constexpr DateTime() = default;

    // Each throws ArgumentOutOfRangeException for a value outside the years 0001 to 9999 or an
    // impossible calendar date or time of day.
    static DateTime FromUnixTicks(std::int64_t ticks);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);

    std::int64_t UnixTicks() const { return _ticks; }
    // Rounded towards the past, so a time just before the epoch gives -1.
    std::int64_t UnixMilliseconds() const;
    std::int64_t UnixSeconds() const;

    std::string ToIso8601() const;

    // Reads "yyyy-MM-dd", optionally followed by "T" (or a blank) and "HH:mm", ":ss" and a fraction
    // of up to seven digits (later digits are dropped), then optionally "Z" or an offset "+hh:mm",
    // "+hhmm" or "+hh" (or "-"). A text without a zone is taken as UTC; an offset is converted to
    // UTC. Empty when the text is anything else or outside the supported years.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    explicit constexpr DateTime(std::int64_t ticks) : _ticks(ticks) {}

    std::int64_t _ticks = 0;
};

}  // namespace Engine::Data
