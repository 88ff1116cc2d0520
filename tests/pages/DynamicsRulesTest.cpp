/*
 * Checks the small value rules behind the dynamics fields: reading a typed port, holding the
 * limiter level and compressor threshold in order, and converting the input side and release
 * settings. The functions take plain values and return results, so the tests need no model and no
 * order of calls.
 */
#include <gtest/gtest.h>

#include <optional>

#include "pages/rules/DynamicsRules.h"

namespace {

TEST(DynamicsRules, TypedPortKeepsItsLeadingDigitsAndCapsAt65535)
{
    struct Case {
        const char* text;
        int value;
        std::optional<QString> rewrite;
    };
    // Reading stops at the first character that is not a digit, so "12ab" gives 12 and "a12" gives
    // 0. A rewrite is returned just for values that were capped, and the 20-digit entry exceeds
    // even a 64-bit integer.
    const Case cases[] = {
        {"", 0, std::nullopt},
        {"8899", 8899, std::nullopt},
        {"12ab", 12, std::nullopt},
        {"a12", 0, std::nullopt},
        {"65535", 65535, std::nullopt},
        {"65536", 65535, QStringLiteral("65535")},
        {"99999999999999999999", 65535, QStringLiteral("65535")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PortTyping typed = ReadTypedPort(QString::fromLatin1(c.text));
        EXPECT_EQ(typed.value, c.value);
        EXPECT_EQ(typed.rewrite, c.rewrite);
    }
}

TEST(DynamicsRules, ThresholdStaysAtOrBelowTheLimiterLevel)
{
    // The value being edited gives way to the other one: a level of 100 under a threshold of 300
    // rises to 300, and a threshold of 360 over a level of 200 drops to 200.
    EXPECT_EQ(ClampLimiterLevel(100, 300), 300);
    EXPECT_EQ(ClampLimiterLevel(320, 300), 320);
    EXPECT_EQ(ClampCompThreshold(360, 200), 200);
    EXPECT_EQ(ClampCompThreshold(100, 200), 100);
}

TEST(DynamicsRules, InputSideFlagsAndReleaseMilliseconds)
{
    struct Case {
        int selection, leftOff, rightOff;
    };
    for (const Case c : {Case{0, 0, 1}, Case{1, 1, 0}, Case{2, 0, 0}}) {
        const std::optional<InputSideFlags> flags = InputSideOf(c.selection);
        ASSERT_TRUE(flags.has_value()) << c.selection;
        EXPECT_EQ(flags->leftOff, c.leftOff) << c.selection;
        EXPECT_EQ(flags->rightOff, c.rightOff) << c.selection;
    }
    EXPECT_FALSE(InputSideOf(-1).has_value());
    EXPECT_FALSE(InputSideOf(3).has_value());
    // The two conversions are inverse at the lower end: code 0 shows 50, and 50 gives code 0.
    EXPECT_EQ(ReleaseFieldValue(0), 50);
    EXPECT_EQ(ReleaseCode(50), 0);
}

}  // namespace
