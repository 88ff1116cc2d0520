/*
 * Pins down how typed text becomes a number and how a number becomes text. Both readers take a
 * leading number and ignore what follows it, return an empty optional when there is none, and hold
 * values that are too large at the limits of their type.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <optional>

#include "controls/rules/NumText.h"

namespace {

TEST(NumTextTest, DecimalReadingTakesTheLeadingNumberOnly)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const std::optional<double> none;
    // An empty optional differs from zero, so "0" and "OFF" stay apart. An exponent without digits
    // is dropped: "1e+" reads as 1. "0x1A" gives nothing rather than its leading 0.
    const Case kCases[] = {
        {"5.55", 5.55},
        {"  -20dB", -20},
        {"+3", 3},
        {"\t.5ms", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"2.5E-1x", 0.25},
        {"1e", 1},
        {"1e+", 1},
        {"3e-x", 3},
        {"5,5", 5},
        {"1.2.3", 1.2},
        {"12abc", 12},
        {"-0", 0},
        {"0", 0},
        // no number at the start
        {"", none},
        {"   ", none},
        {"-", none},
        {"+-3", none},
        {"- 3", none},
        {".", none},
        {"..5", none},
        {"abc12", none},
        {"OFF", none},
        {"关闭", none},
        {"e5", none},
        {"nan", none},
        {"-inf", none},
        {"infinity", none},
        {"0x1A", none},
        {"  0X10", none},
        {"-0x1", none},
        // out of the double's range
        {"1e400", DBL_MAX},
        {"-1e400", -DBL_MAX},
        {"1e-400", 0},
        {"0.0001e-320", 0},
        {"123e99999999999", DBL_MAX},
    };
    for (const Case& c : kCases) EXPECT_EQ(ReadDecimal(c.text), c.value) << c.text;
}

TEST(NumTextTest, IntegerReadingSaturates)
{
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const std::optional<int> none;
    // The integer reader stops at a point or an exponent: "5.9" gives 5 without rounding and "1e3"
    // gives 1, where the decimal reader gives 1000.
    const Case kCases[] = {
        {"12", 12},
        {" -7Hz", -7},
        {"5.9", 5},
        {"1e3", 1},
        {"12abc", 12},
        {"0", 0},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        // no integer at the start
        {"0x10", none},
        {"", none},
        {"  ", none},
        {"-", none},
        {"+-3", none},
        {".5", none},
        {"OFF", none},
        {"Hz", none},
    };
    for (const Case& c : kCases) EXPECT_EQ(ReadInteger(c.text), c.value) << c.text;
}

TEST(NumTextTest, FixedFormatRoundsLikePrintf)
{
    struct Case {
        double x;
        int decimals;
        const char* text;
    };
    // 0.0625 and 2.5 are exact in binary, so they are true ties and go to the even digit: 0.062
    // and 2. 1e20 is beyond a 64-bit integer, so formatting by way of one would fail here.
    const Case kCases[] = {
        {5.396, 3, "5.396"},
        {0.0625, 3, "0.062"},
        {-0.04, 1, "-0.0"},
        {28.852, 2, "28.85"},
        {186.0, 0, "186"},
        {2.5, 0, "2"},
        {1e20, 1, "100000000000000000000.0"},
    };
    for (const Case& c : kCases) EXPECT_EQ(FormatFixed(c.x, c.decimals), c.text) << c.x;
}

}  // namespace
