#include "engine/text/Format.h"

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

struct CustomPattern
{
    int MinIntegerDigits = 0;
    int MinFractionDigits = 0;
    int MaxFractionDigits = 0;
};

bool ParseCustomPattern(std::string_view itemFormat, CustomPattern& pattern)
{
    const auto point = itemFormat.find('.');
    const auto integerPart = itemFormat.substr(0, point);
    const auto fractionPart =
        point == std::string_view::npos ? std::string_view{} : itemFormat.substr(point + 1);
    for (char c : integerPart)
    {
        if (c != '0' && c != '#')
        {
            return false;
        }
    }
    for (char c : fractionPart)
    {
        if (c != '0' && c != '#')
        {
            return false;
        }
    }
    const auto firstZero = integerPart.find('0');
    pattern.MinIntegerDigits =
        firstZero == std::string_view::npos ? 0 : static_cast<int>(integerPart.size() - firstZero);
    const auto lastZero = fractionPart.rfind('0');
    pattern.MinFractionDigits = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero + 1);
    pattern.MaxFractionDigits = static_cast<int>(fractionPart.size());
    return true;
}

void AppendCustom(std::string& out, Decimal number, const CustomPattern& pattern)
{
    RoundTo(number, pattern.MaxFractionDigits);
    std::string text;
    const int integerDigits = std::max(number.PointPos, pattern.MinIntegerDigits);
    for (int i = -integerDigits; i < 0; ++i)
    {
        text.push_back(DigitAt(number, i));
    }
    const int lastSignificant = static_cast<int>(number.Digits.size()) - number.PointPos;
    const int fractionDigits =
        std::max(pattern.MinFractionDigits, std::min(lastSignificant, pattern.MaxFractionDigits));
    if (fractionDigits > 0)
    {
        text.push_back('.');
        for (int i = 0; i < fractionDigits; ++i)
        {
            text.push_back(DigitAt(number, i));
        }
    }
    if (number.Negative && !number.Digits.empty())
    {
        out.push_back('-');
    }
    out += text;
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
    CustomPattern general;
    general.MinIntegerDigits = 1;
    general.MaxFractionDigits = static_cast<int>(number.Digits.size()) - number.PointPos;
    AppendCustom(out, number, general);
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

void AppendNumber(std::string& out, const Decimal& number, std::string_view itemFormat)
{
    CustomPattern pattern;
    if (!ParseCustomPattern(itemFormat, pattern))
    {
        throw FormatException(kBadItemFormat);
    }
    AppendCustom(out, number, pattern);
}

template <typename T>
void AppendFloating(std::string& out, T value, std::string_view itemFormat)
{
    if (!itemFormat.empty() && (itemFormat[0] == 'D' || itemFormat[0] == 'd'))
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
        else if (itemFormat[0] == 'D' || itemFormat[0] == 'd')
        {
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
