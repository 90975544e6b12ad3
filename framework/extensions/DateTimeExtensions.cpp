/*
 * Turns durations in seconds into timer texts, and a date into seconds. FormatDDHHMMSS hands
 * durations below one day to FormatHHMMSS, which leaves out the hours below one hour, so a
 * countdown changes its layout as it runs down.
 */
#include "framework/extensions/DateTimeExtensions.h"

#include "engine/text/Format.h"

namespace Quorvane::Core::Extensions
{

namespace
{
constexpr std::int32_t SecondsPerHour = 3600;
constexpr std::int32_t SecondsPerDay = 24 * SecondsPerHour;
}  // namespace

std::int64_t DateTimeExtensions::TotalSeconds(const Engine::Data::DateTime& dateTime)
{
    return dateTime.UnixTicks() / Engine::Data::DateTime::TicksPerSecond;
}

std::string DateTimeExtensions::FormatHHMMSS(std::int32_t seconds)
{
    // Division and remainder truncate toward zero, so every field of a negative duration carries
    // the sign.
    const std::int32_t minutes = seconds / 60 % 60;
    const std::int32_t rest = seconds % 60;
    if (seconds >= SecondsPerHour)
    {
        // 3725 s gives 3725 / 3600 = 1 hour, 62 % 60 = 2 minutes and 5 seconds: "01:02:05".
        return Engine::Format("{0:D2}:{1:D2}:{2:D2}", seconds / SecondsPerHour, minutes, rest);
    }
    return Engine::Format("{0:D2}:{1:D2}", minutes, rest);
}

std::string DateTimeExtensions::FormatDDHHMMSS(std::int32_t seconds, std::string_view dayFormat)
{
    if (seconds >= SecondsPerDay)
    {
        // 93600 s is 1 day with 7200 s left, so the format receives 1 and 2; minutes and seconds
        // are not passed.
        return Engine::Format(dayFormat, seconds / SecondsPerDay, seconds % SecondsPerDay / SecondsPerHour);
    }
    return FormatHHMMSS(seconds);
}

std::string FormatExtensions::ToTimeFormatHHMMSS(std::int64_t seconds)
{
    return Engine::Format("{0:00}:{1:00}:{2:00}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

}  // namespace Quorvane::Core::Extensions
