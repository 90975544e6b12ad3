/*
 * Checks Format, which replaces numbered items such as {0:D2} with its arguments, through tables
 * of calls and the text or exception they must produce. Each row keeps its call in a lambda, so
 * the call runs inside the loop, where a mismatch can be reported with its row and an exception
 * can be caught. The tables go from plain items and digit patterns to formats with sections and
 * literals, and end with formats that must be refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/text/Format.h"

namespace Engine
{
namespace
{

// Wrapping the call in a std::function lets rows with different argument counts and types share
// one table. Expected is compared with a std::string, so by content and not by pointer.
struct FormatCase
{
    const char* Name;
    std::function<std::string()> Run;
    const char* Expected;
};

// D2 and 00 pad the digits and do not count the sign: -75 / 60 is -1 and -75 % 60 is -15, as C++
// division truncates toward zero, which gives "-01:-15". Wider values are not cut, so 123 stays
// "123".
TEST(FormatTest, WritesTheGameFormsAsExpected)
{
    // Rounding works on the shortest decimal text, not on the binary value: 1.005 is stored
    // slightly below 1.005 and would otherwise round to 1, but must give 1.01. Halves go away from
    // zero, so -0.125 becomes -0.13. A value that rounds to zero loses its sign. Without a format,
    // 0.0001 and a 15-digit number are written out, while 1.5e-5 and 1e15 take the exponent form.
    const FormatCase cases[] = {
        {"positional", [] { return Format("{0} of {1}", 3, 10); }, "3 of 10"},
        {"reordered and repeated", [] { return Format("{1}{0}{1}", "a", std::string("b")); }, "bab"},
        {"log line", [] { return Format("DBG: {0} {1}: {2}", "Loader", "Run", 42); }, "DBG: Loader Run: 42"},
        {"D2 clock", [] { return Format("{0:D2}:{1:D2}:{2:D2}", 30, 5, 9); }, "30:05:09"},
        {"D2 negative fields", [] { return Format("{0:D2}:{1:D2}", -75 / 60, -75 % 60); }, "-01:-15"},
        {"D2 wider value", [] { return Format("{0:D2}", 123); }, "123"},
        {"D3 lower case", [] { return Format("{0:d3}", 5); }, "005"},
        {"00 clock", [] { return Format("{0:00}:{1:00}:{2:00}", std::int64_t{100}, 0, 7); }, "100:00:07"},
        {"00 negative", [] { return Format("{0:00}:{1:00}", -1, -15); }, "-01:-15"},
        {"0## pads from first zero", [] { return Format("{0:0##}", 5); }, "005"},
        {"0.## drops zeros", [] { return Format("{0:0.##}|{1:0.##}", 1.5, 2.0); }, "1.5|2"},
        {"0.## rounds half away", [] { return Format("{0:0.##}|{1:0.##}", 0.125, -0.125); }, "0.13|-0.13"},
        {"0.## on shortest text", [] { return Format("{0:0.##}|{1:0.##}", 1.005, 2.675f); }, "1.01|2.68"},
        {"0.## carries", [] { return Format("{0:0.##}", 9.999); }, "10"},
        {"rounded to zero has no sign", [] { return Format("{0:0.##}|{1:00.0}", -0.001, -0.04); }, "0|00.0"},
        {"##.### zero is empty", [] { return Format("[{1:##.###}]", 1, 0); }, "[]"},
        {"##.### fraction only", [] { return Format("{1:##.###}", 1, 0.25); }, ".25"},
        {"##.### rounds", [] { return Format("{0:##.###}|{1:##.###}", 12.3456, 1234.5); }, "12.346|1234.5"},
        {"0.00 on integer", [] { return Format("{0:0.00}", 3); }, "3.00"},
        {"shortest floats", [] { return Format("{0} {1} {2} {3}", 1.5, 0.1f, -2.25, 0.0001); },
         "1.5 0.1 -2.25 0.0001"},
        {"exponent forms", [] { return Format("{0} {1} {2}", 1e15, 1.5e-5, 123456789012345.0); },
         "1E+15 1.5E-05 123456789012345"},
        {"non-finite",
         [] { return Format("{0} {1:0.0}", std::numeric_limits<double>::quiet_NaN(), -HUGE_VAL); },
         "NaN -Infinity"},
        {"bool and text ignore item formats", [] { return Format("{0} {1:D2} {2:00}", true, false, "x"); },
         "True False x"},
        {"extreme integers", [] { return Format("{0} {1:D2}", INT64_MIN, UINT64_MAX); },
         "-9223372036854775808 18446744073709551615"},
        {"escaped braces", [] { return Format("{{{0}}} }}{{", 5); }, "{5} }{"},
        {"no items", [] { return Format("plain"); }, "plain"},
    };
    for (const auto& c : cases)
    {
        // The name is the only hint to the failing row, since every row shares this line.
        EXPECT_EQ(c.Run(), c.Expected) << c.Name;
    }
}

// Up to three sections serve positive, negative and zero values; with two, zero uses the first.
// The section is settled after rounding: -0.04 in 0.0 becomes zero and takes the zero section. A
// negative section replaces the sign, so -1.25 gives "(1.3)", while with a single section the sign
// goes before the literals, as in "-[1]".
TEST(FormatTest, CustomFormatsTakeSectionsAndLiterals)
{
    // Digits fill the placeholders from the right and the first one takes the surplus: 123 in 0-0
    // gives "12-3". INT64_MIN matters because its magnitude does not fit in a signed 64-bit
    // integer, so plain negation would overflow.
    const FormatCase cases[] = {
        {"signed counts", [] { return Format("{0:+#;-#;0}|{1:+#;-#;0}|{2:+#;-#;0}", 3, -3, 0); }, "+3|-3|0"},
        {"two sections: zero is positive", [] { return Format("{0:0.0;(0.0)}|{1:0.0;(0.0)}", 0, -1.25); },
         "0.0|(1.3)"},
        {"negative rounding to zero takes the first section",
         [] { return Format("{0:0;(0)}|{1:+#;-#}", -0.4, -0.2); }, "0|+"},
        {"rounding to zero takes the zero section",
         [] { return Format("{0:0.0;-0.0;zero}|{1:#;#;zero}", -0.04, 0.3); }, "zero|zero"},
        {"empty negative section stands for the first",
         [] { return Format("{0:#;;zero}|{1:#;;zero}", -5, 0); }, "-5|zero"},
        {"one section: the sign goes first", [] { return Format("{0:[0]}|{1:0 kg}", -1, 12); }, "-[1]|12 kg"},
        {"extra digits at the first placeholder", [] { return Format("{0:0-0}|{1:0-0}", 123, 5); },
         "12-3|0-5"},
        {"literals in the fraction", [] { return Format("{0:0.0x0}|{1:#.#x#}", 1.25, 2); }, "1.2x5|2x"},
        {"escapes and quotes", [] { return Format("{0:'#'0}|{1:\\#0}|{2:0';'0}", 5, 5, 12); }, "#5|#5|1;2"},
        {"extreme integer in its own section",
         [] { return Format("{0:+0;-0}|{1:+0;-0}", INT64_MIN, UINT64_MAX); },
         "-9223372036854775808|+18446744073709551615"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.Run(), c.Expected) << c.Name;
    }
}

TEST(FormatTest, MalformedFormatsThrow)
{
    // Refused are unbalanced braces, missing, non-numeric or negative indexes, an index past the
    // last argument, alignment, unsupported specifiers, an unclosed quote, a trailing backslash
    // and a fourth section. D2 is an error for 1.5, although bool and text arguments ignore it.
    const std::function<std::string()> cases[] = {
        [] { return Format("{", 1); },        [] { return Format("a}b", 1); },
        [] { return Format("{0", 1); },       [] { return Format("{}", 1); },
        [] { return Format("{a}", 1); },      [] { return Format("{-1}", 1); },
        [] { return Format("{0,5}", 1); },    [] { return Format("{1}", 1); },
        [] { return Format("{0:D2}", 1.5); }, [] { return Format("{0:D100}", 1); },
        [] { return Format("{0:X2}", 1); },   [] { return Format("{0:0.0.0}", 1); },
        [] { return Format("{0:{0}}", 1); },  [] { return Format("{0:F2}", 1); },
        [] { return Format("{0:#,#}", 1); },  [] { return Format("{0:0%}", 1); },
        [] { return Format("{0:0E+0}", 1); }, [] { return Format("{0:0'x}", 1); },
        [] { return Format("{0:0\\}", 1); },  [] { return Format("{0:0;0;0;0}", 1); },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        // Rows have no names, so the index identifies them, counted from zero and left to right:
        // case 9 is the D100 row. An exception of an unrelated type fails the check as well.
        EXPECT_THROW(cases[i](), FormatException) << "case " << i;
    }
}

}  // namespace
}  // namespace Engine
