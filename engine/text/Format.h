#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Engine
{

// One argument of a composite format: an integer (any width, signed or not), a float, a double, a
// truth value or a text. Texts are copied, so an argument never outlives what it was made from.
class FormatArg
{
public:
    struct Integer
    {
        bool Negative = false;
        std::uint64_t Magnitude = 0;
    };

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
        FormatArg(T value)  // NOLINT(google-explicit-constructor): arguments convert implicitly
        : _value(MakeInteger(value))
    {
    }
    FormatArg(bool value) : _value(value) {}
    FormatArg(float value) : _value(value) {}
    FormatArg(double value) : _value(value) {}
    FormatArg(const char* value) : _value(std::string(value)) {}
    FormatArg(std::string_view value) : _value(std::string(value)) {}
    FormatArg(const std::string& value) : _value(value) {}

    // Appends this argument written with `itemFormat` (the text after ":" in its format item, or
    // empty). Throws FormatException for an item format that does not apply to the argument's kind.
    void AppendTo(std::string& out, std::string_view itemFormat) const;

private:
    template <std::integral T>
    static Integer MakeInteger(T value)
    {
        if constexpr (std::is_signed_v<T>)
        {
            if (value < 0)
            {
                // Negating through the unsigned type keeps the most negative value exact.
                return {true,
                        std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))};
            }
        }
        return {false, static_cast<std::uint64_t>(value)};
    }

    std::variant<Integer, float, double, bool, std::string> _value;
};

// Composite formatting in the game's style: `format` holds literal text and format items
// "{index}" or "{index:format}"; "{{" and "}}" write single braces.
//
// Item formats of numbers:
//   (none)  integers in decimal; floats and doubles as their shortest text that reads back as the
//           same value; from 1e15 up and under 1e-4 in exponent form ("1.5E+15", "1E-05").
//   "Dn"    integers only: at least n digits (n up to 99), the minus sign before them: -5 → "-05".
//   custom  a pattern of "0" (a digit always shown), "#" (a digit shown when significant) and at
//           most one ".": "00", "0.##", "##.###". The integer part shows every digit of the value
//           and pads with zeros up to the first "0"; the fraction shows at most as many digits as
//           it has placeholders, trailing zeros dropped back to its last "0", and the "." goes
//           when no fraction digit is left. Values round half away from zero, on the shortest
//           decimal text of the value (so 1.005 with "0.##" gives "1.01"). A negative value keeps
//           its minus sign before the digits (-1 with "00" is "-01"); one that rounds to zero
//           shows no sign. 0 with "##.###" is the empty text; 0.25 gives ".25".
// Truth values write "True" or "False" and texts write themselves; both ignore any item format.
// NaN and infinities write "NaN", "Infinity" and "-Infinity".
//
// A malformed format (an unclosed or stray brace, a missing or non-numeric index, an index past
// the arguments, an unknown item format) throws FormatException.
std::string FormatWith(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0)
    {
        return FormatWith(format, {});
    }
    else
    {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatWith(format, list);
    }
}

}  // namespace Engine
