#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Exceptions.h"

namespace Engine
{

namespace
{

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr const char* kBadItemFormat = "A format item has a form its argument does not take.";
constexpr int kMaxPrecision = 99;

// A finite number as decimal digits without leading zeros: value = 0.Digits * 10^PointPos.
// Zero has no digits.
struct Decimal
{
    bool Negative = false;
    std::string Digits;
    int PointPos = 0;
};

Decimal FromInteger(const FormatArg::Integer& value)
{
    Decimal result;
    result.Negative = value.Negative;
    if (value.Magnitude != 0)
    {
        result.Digits = std::to_string(value.Magnitude);
        result.PointPos = static_cast<int>(result.Digits.size());
    }
    return result;
}

// Reads the shortest round-trip text of a float or double, which std::to_chars writes in
// scientific form as "d.ddde±xx".
template <typename T>
Decimal FromFloating(T value)
{
    Decimal result;
    result.Negative = std::signbit(value);
    if (value == 0)
    {
        return result;
    }
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof(buffer), std::abs(value), std::chars_format::scientific).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const auto e = text.find('e');
    for (char c : text.substr(0, e))
    {
        if (c != '.')
        {
            result.Digits.push_back(c);
        }
    }
    int exponent = 0;
    const auto exponentText = text.substr(e + 1);
    const char* first = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(first, exponentText.data() + exponentText.size(), exponent);
    while (!result.Digits.empty() && result.Digits.back() == '0')
    {
        result.Digits.pop_back();
    }
    result.PointPos = exponent + 1;
    return result;
}

// Keeps `fractionDigits` digits after the point, rounding half away from zero (the sign is held
// apart, so rounding the magnitude up is away from zero).
void RoundTo(Decimal& number, int fractionDigits)
{
    const int keep = number.PointPos + fractionDigits;
    if (keep >= static_cast<int>(number.Digits.size()))
    {
        return;
    }
    if (keep < 0)
    {
        number.Digits.clear();
        number.PointPos = 0;
        return;
    }
    const bool roundUp = number.Digits[static_cast<std::size_t>(keep)] >= '5';
    number.Digits.resize(static_cast<std::size_t>(keep));
    if (roundUp)
    {
        int i = keep - 1;
        while (i >= 0 && number.Digits[static_cast<std::size_t>(i)] == '9')
        {
            number.Digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0)
        {
            ++number.Digits[static_cast<std::size_t>(i)];
        }
        else
        {
            number.Digits.insert(number.Digits.begin(), '1');
            ++number.PointPos;
        }
    }
    while (!number.Digits.empty() && number.Digits.back() == '0')
    {
        number.Digits.pop_back();
    }
    if (number.Digits.empty())
    {
        number.PointPos = 0;
    }
}

// The digit of the number at `position` places after the point (negative: before it).
char DigitAt(const Decimal& number, int position)
{
    const int index = number.PointPos + position;
    if (index < 0 || index >= static_cast<int>(number.Digits.size()))
    {
        return '0';
    }
    return number.Digits[static_cast<std::size_t>(index)];
}

// One piece of a section of a custom numeric format.
struct PatternToken
{
    enum class EKind : std::uint8_t
    {
        End,
        Placeholder,  // '0' or '#'
        Point,
        Literal,
    };
    EKind Kind = EKind::End;
    std::string_view Literal;
};

// Where the quoted text that opens at `open` (a quote) closes; throws for a quote left open.
std::size_t ClosingQuote(std::string_view text, std::size_t open)
{
    const std::size_t close = text.find(text[open], open + 1);
    if (close == std::string_view::npos)
    {
        throw FormatException(kBadItemFormat);
    }
    return close;
}

// Reads the token of `section` at `pos` and moves past it. A backslash takes the next character
// as it is and quotes take what they enclose; grouping, scaling, percent and exponents are not
// custom forms of this game and throw, as does a backslash with nothing after it.
PatternToken NextToken(std::string_view section, std::size_t& pos)
{
    using EKind = PatternToken::EKind;
    if (pos >= section.size())
    {
        return {};
    }
    const std::size_t at = pos;
    const char c = section[at];
    switch (c)
    {
        case '0':
        case '#':
            pos = at + 1;
            return {EKind::Placeholder, section.substr(at, 1)};
        case '.':
            pos = at + 1;
            return {EKind::Point, {}};
        case '\\':
            if (at + 1 >= section.size())
            {
                throw FormatException(kBadItemFormat);
            }
            pos = at + 2;
            return {EKind::Literal, section.substr(at + 1, 1)};
        case '\'':
        case '"':
        {
            const std::size_t close = ClosingQuote(section, at);
            pos = close + 1;
            return {EKind::Literal, section.substr(at + 1, close - at - 1)};
        }
        case ',':
        case '%':
            throw FormatException(kBadItemFormat);
        case 'E':
        case 'e':
        {
            std::size_t next = at + 1;
            if (next < section.size() && (section[next] == '+' || section[next] == '-'))
            {
                ++next;
            }
            if (next < section.size() && section[next] == '0')
            {
                throw FormatException(kBadItemFormat);
            }
            break;
        }
        default:
            if (section.substr(at, 3) == "\xE2\x80\xB0")  // per mille
            {
                throw FormatException(kBadItemFormat);
            }
            break;
    }
    pos = at + 1;
    return {EKind::Literal, section.substr(at, 1)};
}

// The sections of a custom numeric format: split at each ';' outside quotes and escapes, at most
// three (positive, negative, zero).
struct CustomSections
{
    std::string_view Texts[3];
    int Count = 0;

    // The section for `kind` (1 negative, 2 zero): that one when it is given and not empty,
    // otherwise the first.
    int Pick(int kind) const { return kind < Count && !Texts[kind].empty() ? kind : 0; }
};

CustomSections SplitSections(std::string_view format)
{
    CustomSections sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= format.size(); ++i)
    {
        if (i < format.size() && format[i] != ';')
        {
            if (format[i] == '\\')
            {
                if (i + 1 == format.size())
                {
                    throw FormatException(kBadItemFormat);
                }
                ++i;
            }
            else if (format[i] == '\'' || format[i] == '"')
            {
                i = ClosingQuote(format, i);
            }
            continue;
        }
        if (sections.Count == 3)
        {
            throw FormatException(kBadItemFormat);
        }
        sections.Texts[sections.Count++] = format.substr(start, std::min(i, format.size()) - start);
        start = i + 1;
    }
    return sections;
}

// What a section's placeholders ask for.
struct CustomPattern
{
    int IntegerPlaceholders = 0;
    int FractionPlaceholders = 0;
    int MinIntegerDigits = 0;
    int MinFractionDigits = 0;
};

CustomPattern ReadPattern(std::string_view section)
{
    using EKind = PatternToken::EKind;
    CustomPattern pattern;
    bool afterPoint = false;
    int firstIntegerZero = -1;
    std::size_t pos = 0;
    for (PatternToken token = NextToken(section, pos); token.Kind != EKind::End;
         token = NextToken(section, pos))
    {
        if (token.Kind == EKind::Point)
        {
            if (afterPoint)
            {
                throw FormatException(kBadItemFormat);
            }
            afterPoint = true;
        }
        else if (token.Kind == EKind::Placeholder && afterPoint)
        {
            ++pattern.FractionPlaceholders;
            if (token.Literal[0] == '0')
            {
                pattern.MinFractionDigits = pattern.FractionPlaceholders;
            }
        }
        else if (token.Kind == EKind::Placeholder)
        {
            if (token.Literal[0] == '0' && firstIntegerZero < 0)
            {
                firstIntegerZero = pattern.IntegerPlaceholders;
            }
            ++pattern.IntegerPlaceholders;
        }
    }
    pattern.MinIntegerDigits = firstIntegerZero < 0 ? 0 : pattern.IntegerPlaceholders - firstIntegerZero;
    return pattern;
}

// Writes `number`, already rounded to the section's fraction placeholders, through `section`:
// literals where they stand, the integer digits beyond the placeholders at the first integer
// placeholder (or at the point when there is none), and the point only before fraction digits.
void AppendSection(std::string& out, std::string_view section, const CustomPattern& pattern,
                   const Decimal& number, bool withSign)
{
    using EKind = PatternToken::EKind;
    const int integerDigits = std::max(number.PointPos, pattern.MinIntegerDigits);
    const int lastSignificant = static_cast<int>(number.Digits.size()) - number.PointPos;
    const int fractionDigits =
        std::max(pattern.MinFractionDigits, std::min(lastSignificant, pattern.FractionPlaceholders));
    // The digit of the power of ten `power` (0 the units).
    const auto integerDigit = [&number](int power) { return DigitAt(number, -power - 1); };
    if (withSign)
    {
        out.push_back('-');
    }
    int integersSeen = 0;
    int fractionsSeen = 0;
    bool afterPoint = false;
    std::size_t pos = 0;
    for (PatternToken token = NextToken(section, pos); token.Kind != EKind::End;
         token = NextToken(section, pos))
    {
        if (token.Kind == EKind::Literal)
        {
            out += token.Literal;
        }
        else if (token.Kind == EKind::Point)
        {
            afterPoint = true;
            if (pattern.IntegerPlaceholders == 0)
            {
                for (int power = integerDigits - 1; power >= 0; --power)
                {
                    out.push_back(integerDigit(power));
                }
            }
            if (fractionDigits > 0)
            {
                out.push_back('.');
            }
        }
        else if (afterPoint)
        {
            if (fractionsSeen < fractionDigits)
            {
                out.push_back(DigitAt(number, fractionsSeen));
            }
            ++fractionsSeen;
        }
        else
        {
            const int power = pattern.IntegerPlaceholders - 1 - integersSeen;
            if (integersSeen == 0)
            {
                for (int extra = integerDigits - 1; extra > power; --extra)
                {
                    out.push_back(integerDigit(extra));
                }
            }
            if (power < integerDigits)
            {
                out.push_back(integerDigit(power));
            }
            ++integersSeen;
        }
    }
}

// Formats through the custom format `itemFormat`. The section is chosen by the value's sign (zero
// has its own), and again when the value rounds to zero in it; only the first section writes a
// minus sign itself, and never for a value that rounds to zero.
void AppendNumber(std::string& out, const Decimal& number, std::string_view itemFormat)
{
    const CustomSections sections = SplitSections(itemFormat);
    int chosen = number.Digits.empty() ? sections.Pick(2) : number.Negative ? sections.Pick(1) : 0;
    CustomPattern pattern = ReadPattern(sections.Texts[chosen]);
    Decimal rounded = number;
    RoundTo(rounded, pattern.FractionPlaceholders);
    if (rounded.Digits.empty() && sections.Pick(2) != chosen)
    {
        chosen = sections.Pick(2);
        pattern = ReadPattern(sections.Texts[chosen]);
    }
    const bool withSign = chosen == 0 && rounded.Negative && !rounded.Digits.empty();
    AppendSection(out, sections.Texts[chosen], pattern, rounded, withSign);
}

// The general form of floats and doubles.
void AppendShortest(std::string& out, const Decimal& number)
{
    if (number.Digits.empty())
    {
        out.push_back('0');
        return;
    }
    const int exponent = number.PointPos - 1;
    if (exponent >= 15 || exponent < -4)
    {
        if (number.Negative)
        {
            out.push_back('-');
        }
        out.push_back(number.Digits[0]);
        if (number.Digits.size() > 1)
        {
            out.push_back('.');
            out.append(number.Digits, 1);
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const std::string digits = std::to_string(std::abs(exponent));
        if (digits.size() < 2)
        {
            out.push_back('0');
        }
        out += digits;
        return;
    }
    // "0.###...": one integer digit at least and every significant fraction digit.
    const int fractionDigits = std::max(0, static_cast<int>(number.Digits.size()) - number.PointPos);
    AppendNumber(out, number, "0." + std::string(static_cast<std::size_t>(fractionDigits), '#'));
}

void AppendDecimal(std::string& out, const FormatArg::Integer& value, std::string_view precisionText)
{
    int precision = 0;
    if (!precisionText.empty())
    {
        const auto [end, error] =
            std::from_chars(precisionText.data(), precisionText.data() + precisionText.size(), precision);
        if (error != std::errc{} || end != precisionText.data() + precisionText.size() || precision < 0 ||
            precision > kMaxPrecision)
        {
            throw FormatException(kBadItemFormat);
        }
    }
    const std::string digits = std::to_string(value.Magnitude);
    if (value.Negative)
    {
        out.push_back('-');
    }
    if (static_cast<int>(digits.size()) < precision)
    {
        out.append(static_cast<std::size_t>(precision) - digits.size(), '0');
    }
    out += digits;
}

// A standard format: one letter, then digits only ("D2", "X", "F3"); every other item format is a
// custom one. Of the standard formats the game uses "D" on integers only.
bool IsStandardFormat(std::string_view itemFormat)
{
    const auto isAsciiLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return !itemFormat.empty() && isAsciiLetter(itemFormat[0]) &&
           std::all_of(itemFormat.begin() + 1, itemFormat.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <typename T>
void AppendFloating(std::string& out, T value, std::string_view itemFormat)
{
    if (IsStandardFormat(itemFormat))
    {
        throw FormatException(kBadItemFormat);
    }
    if (std::isnan(value))
    {
        out += "NaN";
        return;
    }
    if (std::isinf(value))
    {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    const Decimal number = FromFloating(value);
    if (itemFormat.empty())
    {
        AppendShortest(out, number);
    }
    else
    {
        AppendNumber(out, number, itemFormat);
    }
}

}  // namespace

void FormatArg::AppendTo(std::string& out, std::string_view itemFormat) const
{
    if (const auto* integer = std::get_if<Integer>(&_value))
    {
        if (itemFormat.empty())
        {
            AppendDecimal(out, *integer, {});
        }
        else if (IsStandardFormat(itemFormat))
        {
            if (itemFormat[0] != 'D' && itemFormat[0] != 'd')
            {
                throw FormatException(kBadItemFormat);
            }
            AppendDecimal(out, *integer, itemFormat.substr(1));
        }
        else
        {
            AppendNumber(out, FromInteger(*integer), itemFormat);
        }
    }
    else if (const auto* f = std::get_if<float>(&_value))
    {
        AppendFloating(out, *f, itemFormat);
    }
    else if (const auto* d = std::get_if<double>(&_value))
    {
        AppendFloating(out, *d, itemFormat);
    }
    else if (const auto* b = std::get_if<bool>(&_value))
    {
        out += *b ? "True" : "False";
    }
    else
    {
        out += std::get<std::string>(_value);
    }
}

std::string FormatWith(std::string_view format, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        if (c == '}')
        {
            if (i + 1 < format.size() && format[i + 1] == '}')
            {
                out.push_back('}');
                i += 2;
                continue;
            }
            throw FormatException(kBadFormat);
        }
        if (c != '{')
        {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{')
        {
            out.push_back('{');
            i += 2;
            continue;
        }

        const auto close = format.find('}', i + 1);
        if (close == std::string_view::npos)
        {
            throw FormatException(kBadFormat);
        }
        const auto item = format.substr(i + 1, close - i - 1);
        const auto colon = item.find(':');
        const auto indexText = item.substr(0, colon);
        const auto itemFormat = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        std::size_t index = 0;
        const auto [end, error] =
            std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        if (indexText.empty() || error != std::errc{} || end != indexText.data() + indexText.size() ||
            itemFormat.find('{') != std::string_view::npos)
        {
            throw FormatException(kBadFormat);
        }
        if (index >= args.size())
        {
            throw FormatException(kBadIndex);
        }
        args[index].AppendTo(out, itemFormat);
        i = close + 1;
    }
    return out;
}

}  // namespace Engine
