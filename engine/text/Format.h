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
//           Any other standard form (one letter, then only digits: "X2", "F") throws.
//   custom  a pattern of "0" (a digit always shown), "#" (a digit shown when significant), at
//           most one "." and literal text: "00", "0.##", "##.###", "+#", "0 kg". The integer part
//           shows every digit of the value and pads with zeros up to the first "0"; digits beyond
//           the placeholders go at the first one. The fraction shows at most as many digits as it
//           has placeholders, trailing zeros dropped back to its last "0", and the "." goes when no
//           fraction digit is left. Values round half away from zero, on the shortest decimal
//           text of the value (so 1.005 with "0.##" gives "1.01"). 0 with "##.###" is the empty
//           text; 0.25 gives ".25". Any other character is copied where it stands; "\" copies the
//           next one and quotes ('…' or "…") what they enclose, so "'#'0" writes "#5". Grouping
//           and scaling (","), "%", "‰" and exponents ("E0", "e+0") throw.
//           Up to three sections separated by ";": for positive values, negative ones and zero.
//           With one section, a negative value gets a minus sign before everything (-1 with "00"
//           is "-01", with "[0]" is "-[1]"). With two, the first is for positive values and zero,
//           the second for negative ones. A negative value written by its own section gets no
//           sign of its own: "+#;-#;0" gives "+3", "-3" and "0". An empty section stands for the
//           first one. A value that rounds to zero in its section is written as zero, by the zero
//           section when there is one and otherwise by the first, with no sign.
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
