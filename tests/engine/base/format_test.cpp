/*
 * Checks how values turn into text and back, by default rules and by format strings in the manner
 * of .NET. Output is compared exactly, so rounding, signs and padding all count, and malformed
 * patterns must throw instead of printing something near.
 */
#include "engine/base/format.h"

#include <gtest/gtest.h>

#include "engine/base/error.h"

namespace engine {
namespace {

TEST(Format, PrintsValuesShort) {
    EXPECT_EQ(Format("{0} {1} {2} {3} {4}", 8.0f, 3.2f, 1.0 / 3.0, true, "x"), "8 3.2 0.333333333333333 True x");
    EXPECT_EQ(ToText(1e-5f), "1E-05");
    EXPECT_EQ(ToText(-0.0f), "0");
}

TEST(Format, FollowsNumberFormats) {
    // Rounding follows the decimal digits as written: 2.675 is stored slightly lower in binary and
    // still gives 2.68. A result that rounds to zero loses its sign. A part after a semicolon
    // serves negative values, and # prints nothing for zero, which leaves the bare "+".
    const struct {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {1234567.5, "N0", "1,234,568"},
        {999.995, "n2", "1,000.00"},
        {2.675, "0.00", "2.68"},
        {-0.001, "F1", "0.0"},
        {0.1256, "P1", "12.6 %"},
        {5, "+#;-#", "+5"},
        {-5, "+#;-#", "-5"},
        {0, "+#;-#", "+"},
        {7, "00", "07"},
        {1.5, "0.##", "1.5"},
        {-2, "0.#x", "-2x"},
        {0.5, "0", "1"},
        {0.25, "0%", "25%"},
        {12345, "#,0", "12,345"},
        {0.004, "0.0", "0.0"},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(ToText(example.value, example.format), example.text);
    }
    // The width after D counts digits only, so the minus sign comes on top of the three.
    EXPECT_EQ(Format("{0:D3} {1:D} {2:X2} {3:N0}", -7, 0, 10, INT64_MAX), "-007 0 0A 9,223,372,036,854,775,807");
    EXPECT_THROW(ToText(1.5, "D2"), Error);
}

TEST(Format, TakesDoubledBracesWidthsAndSpareArgumentsButNoBrokenPlace) {
    // The outer doubled braces print one brace each around the 4. A width of 3 pads on the left
    // and -2 on the right.
    EXPECT_EQ(Format("{{{1}}}{1,3}{1,-2}|", "unused", 4), "{4}  44 |");
    for (const char* pattern : {"{1}", "{0", "}", "{x}", "{0,99999999}"}) {
        EXPECT_THROW(Format(pattern, 1), Error) << pattern;
    }
}

TEST(Format, ParsesNumbersStrictly) {
    EXPECT_EQ(TryParseInt(" +12 "), 12);
    EXPECT_EQ(TryParseLong("-9000000000"), -9'000'000'000);
    EXPECT_EQ(TryParseDouble("1,234.5e1"), 12345.0);
    // 3000000000 is a proper number but does not fit an int, and it is refused instead of being
    // cut.
    for (const char* text : {"", "1.5", "3000000000", "+-1", "1x"}) {
        EXPECT_FALSE(TryParseInt(text)) << text;
    }
    for (const char* text : {"nan", "inf", "1.2.3", "1e999"}) {
        EXPECT_FALSE(TryParseDouble(text)) << text;
    }
    EXPECT_THROW(ParseInt("twelve"), Error);
}

}  // namespace
}  // namespace engine
