/*
 * Converts between UTC ticks, Unix times, calendar fields and ISO 8601 text. The factories check
 * their input before scaling it to ticks and throw when it is out of range, while parsing returns
 * an empty optional instead. Parsing moves a cursor through the text from left to right, then
 * combines date, time, fraction and offset into one tick count. Times before 1970 are negative, so
 * splitting ticks into larger units goes through FloorDiv.
 */
#include "engine/data/DateTime.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Exceptions.h"

namespace Engine::Data
{

namespace
{

constexpr std::int64_t TicksPerMinute = 60 * DateTime::TicksPerSecond;
constexpr std::int64_t TicksPerDay = 24 * 60 * TicksPerMinute;

// Negative before 1970: 1970-01-02 gives 1 and 1969-12-31 gives -1. The date must already be
// valid.
constexpr std::int64_t DaysSinceEpoch(int year, int month, int day)
{
    using namespace std::chrono;
    const sys_days days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    return days.time_since_epoch().count();
}

constexpr std::int64_t MinTicks = DaysSinceEpoch(1, 1, 1) * TicksPerDay;
// The start of the day after the last one, less one tick, which is 9999-12-31T23:59:59.9999999.
constexpr std::int64_t MaxTicks = (DaysSinceEpoch(9999, 12, 31) + 1) * TicksPerDay - 1;

bool IsValidDate(int year, int month, int day)
{
    // The ranges are checked before the casts, since chrono's month and day types hold only small
    // values and a large int would not survive the conversion. The final ok() then rejects days
    // the month lacks, such as 30 February.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
    {
        return false;
    }
    return std::chrono::year_month_day{std::chrono::year{year},
                                       std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}}
        .ok();
}

// Rounds down where plain division rounds towards zero: -1 / 10000 is 0 with remainder -1, so the
// result is -1, while -10000 / 10000 divides evenly and stays -1. The divisor must be positive.
constexpr std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// A cursor over the text being parsed; every reader leaves the position unchanged when it fails.
struct Cursor
{
    std::string_view Text;
    std::size_t Position = 0;

    bool AtEnd() const { return Position == Text.size(); }
    bool Peek(char c) const { return !AtEnd() && Text[Position] == c; }
    bool Take(char c)
    {
        if (!Peek(c))
        {
            return false;
        }
        ++Position;
        return true;
    }
    bool Digits(std::size_t count, int& value)
    {
        // Position never passes the end, so this unsigned subtraction cannot wrap.
        if (Text.size() - Position < count)
        {
            return false;
        }
        int result = 0;
        for (std::size_t i = 0; i < count; ++i)
        {
            const char c = Text[Position + i];
            if (c < '0' || c > '9')
            {
                return false;
            }
            result = result * 10 + (c - '0');
        }
        // Position and value change only once all the digits have been read, so a failed call
        // leaves both alone.
        Position += count;
        value = result;
        return true;
    }
};

// Reads "hh:mm", "hhmm" or "hh" after the sign of an offset, in minutes.
std::optional<int> ParseOffsetMinutes(Cursor& cursor)
{
    int hours = 0;
    int minutes = 0;
    if (!cursor.Digits(2, hours))
    {
        return std::nullopt;
    }
    if (cursor.Take(':'))
    {
        if (!cursor.Digits(2, minutes))
        {
            return std::nullopt;
        }
    }
    else if (!cursor.AtEnd() && !cursor.Digits(2, minutes))
    {
        return std::nullopt;
    }
    if (hours > 14 || minutes > 59)
    {
        return std::nullopt;
    }
    return hours * 60 + minutes;
}

}  // namespace

DateTime DateTime::FromUnixTicks(std::int64_t ticks)
{
    if (ticks < MinTicks || ticks > MaxTicks)
    {
        throw ArgumentOutOfRangeException("The date-time is outside the years 0001 to 9999.");
    }
    return DateTime(ticks);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds)
{
    // The limits are divided rather than the input multiplied, so a huge argument is rejected
    // before it can overflow.
    if (milliseconds < MinTicks / TicksPerMillisecond || milliseconds > MaxTicks / TicksPerMillisecond)
    {
        throw ArgumentOutOfRangeException("The date-time is outside the years 0001 to 9999.");
    }
    return DateTime(milliseconds * TicksPerMillisecond);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds)
{
    if (seconds < MinTicks / TicksPerSecond || seconds > MaxTicks / TicksPerSecond)
    {
        throw ArgumentOutOfRangeException("The date-time is outside the years 0001 to 9999.");
    }
    return DateTime(seconds * TicksPerSecond);
}

DateTime DateTime::FromUtc(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999)
    {
        throw ArgumentOutOfRangeException("The date-time is not a valid calendar date and time of day.");
    }
    // No further range check is needed, as a valid date in years 1 to 9999 with a valid time of
    // day lies within the tick limits.
    const std::int64_t seconds = ((DaysSinceEpoch(year, month, day) * 24 + hour) * 60 + minute) * 60 + second;
    return DateTime(seconds * TicksPerSecond + millisecond * TicksPerMillisecond);
}

std::int64_t DateTime::UnixMilliseconds() const
{
    return FloorDiv(_ticks, TicksPerMillisecond);
}

std::int64_t DateTime::UnixSeconds() const
{
    return FloorDiv(_ticks, TicksPerSecond);
}

std::string DateTime::ToIso8601() const
{
    using namespace std::chrono;
    // Rounding down keeps the time of day non-negative. Tick -1 gives day -1 and 863999999999
    // ticks of that day, written as 1969-12-31T23:59:59.9999999Z.
    const std::int64_t days = FloorDiv(_ticks, TicksPerDay);
    const std::int64_t ticksOfDay = _ticks - days * TicksPerDay;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    const std::int64_t secondsOfDay = ticksOfDay / TicksPerSecond;
    // Sized for any int in every field, which is what the compiler checks against.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%07dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(secondsOfDay / 3600), static_cast<int>(secondsOfDay / 60 % 60),
                  static_cast<int>(secondsOfDay % 60), static_cast<int>(ticksOfDay % TicksPerSecond));
    return buffer;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text)
{
    Cursor cursor{text};
    int year = 0;
    int month = 0;
    int day = 0;
    if (!cursor.Digits(4, year) || !cursor.Take('-') || !cursor.Digits(2, month) || !cursor.Take('-') ||
        !cursor.Digits(2, day) || !IsValidDate(year, month, day))
    {
        return std::nullopt;
    }
    // These zeros stand when the text leaves the parts out, so a date alone means midnight.
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fraction = 0;
    if (cursor.Take('T') || cursor.Take(' '))
    {
        if (!cursor.Digits(2, hour) || !cursor.Take(':') || !cursor.Digits(2, minute) || hour > 23 ||
            minute > 59)
        {
            return std::nullopt;
        }
        if (cursor.Take(':'))
        {
            if (!cursor.Digits(2, second) || second > 59)
            {
                return std::nullopt;
            }
            if (cursor.Take('.'))
            {
                int digit = 0;
                std::int64_t scale = TicksPerSecond;
                if (!cursor.Digits(1, digit))
                {
                    return std::nullopt;
                }
                // Each digit is worth a tenth of the one before: ".25" adds 2 * 1000000 and 5 *
                // 100000, giving 2500000 ticks. After seven digits the scale reaches 0, so further
                // digits are consumed but add nothing.
                do
                {
                    scale /= 10;
                    fraction += digit * scale;
                } while (cursor.Digits(1, digit));
            }
        }
    }
    int offsetMinutes = 0;
    if (!cursor.Take('Z'))
    {
        // The sign is noted before Take moves past it.
        const bool positive = cursor.Peek('+');
        if (cursor.Take('+') || cursor.Take('-'))
        {
            const std::optional<int> offset = ParseOffsetMinutes(cursor);
            if (!offset)
            {
                return std::nullopt;
            }
            offsetMinutes = positive ? *offset : -*offset;
        }
    }
    // Leftover text makes the whole input invalid, even after a complete date-time.
    if (!cursor.AtEnd())
    {
        return std::nullopt;
    }
    const std::int64_t local =
        ((DaysSinceEpoch(year, month, day) * 24 + hour) * 60 + minute) * 60 * TicksPerSecond +
        second * TicksPerSecond + fraction;
    // A local time ahead of UTC has a positive offset, so it is subtracted: 10:00+02:00 becomes
    // 08:00Z.
    const std::int64_t utc = local - offsetMinutes * TicksPerMinute;
    // Checked after the offset, which can push a valid date over a limit: 0001-01-01T00:00+01:00
    // falls before year 1.
    if (utc < MinTicks || utc > MaxTicks)
    {
        return std::nullopt;
    }
    return DateTime(utc);
}

}  // namespace Engine::Data
