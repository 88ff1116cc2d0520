/*
 * Checks the text made from tick counts and from integers in a chosen radix, including padding,
 * sign and the shared result string.
 */
#include <gtest/gtest.h>

#include "model/NumberText.h"

TEST(NumberText, TickSecondsIsTheCountInSecondsWithSixDecimals)
{
    EXPECT_EQ(FormatTickSeconds(0), "延时(秒)=0.000000 ");
    EXPECT_EQ(FormatTickSeconds(g_PerfFrequency * 3 / 2), "延时(秒)=1.500000 ");
    EXPECT_EQ(FormatTickSeconds(g_PerfFrequency * 86400), "延时(秒)=86400.000000 ");
}

TEST(NumberText, RadixTextIsUpperCaseAndHexIsFourDigitsAtLeast)
{
    struct Case {
        int64_t value;
        int radix;
        const char* text;
    };
    // The zeros go between sign and digits, so -1 gives "-0001"; radix 1 and 37 give empty text.
    const Case cases[] = {
        {0, 10, "0"},      {255, 10, "255"},     {-42, 10, "-42"},
        {10, 16, "000A"},  {0xBEEF, 16, "BEEF"}, {0x12345, 16, "12345"},
        {-1, 16, "-0001"}, {5, 2, "101"},        {35, 36, "Z"},
        {7, 1, ""},        {7, 37, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatRadix(c.value, c.radix), c.text) << c.value << " radix " << c.radix;
    // The magnitude 2^63 does not fit in int64_t, so a plain negation would overflow.
    EXPECT_EQ(FormatRadix(INT64_MIN, 16), "-8000000000000000");
}

TEST(NumberText, RadixTextIsOneSharedString)
{
    const std::string& first = FormatRadix(1, 10);
    FormatRadix(2, 10);
    EXPECT_EQ(&first, &g_RadixText);
    // A caller that needs the text after the next call must copy it.
    EXPECT_EQ(first, "2");
}
