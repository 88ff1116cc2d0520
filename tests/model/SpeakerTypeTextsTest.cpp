/*
 * Checks the English and Chinese menu texts that SpeakerTypeText finds for a speaker type: samples
 * are compared by content, every type below kSpeakerTypeCount must have an entry, and the numbers
 * just outside the range must give nullptr.
 */
#include <gtest/gtest.h>

#include "model/SpeakerMap.h"
#include "model/SpeakerTypeTexts.h"

namespace {

TEST(SpeakerTypeTextsTest, MenuTextsByType)
{
    struct Case {
        int type;
        const char* english;
        const char* chinese;
    };
    const Case kCases[] = {
        {0, "NULL", "空"},
        {1, "Tweeter", "高频"},
        {4, "Midrange Tweeter", "中高频"},
        {6, "Full", "全频"},
        {11, "Midrange Woofer", "中低频"},
        {14, "Woofer", "低频"},
        {17, "Woofer", "低频"},
        {21, "Full", "全频"},
        {22, "L-Subwoofer", "左超低"},
        {23, "R-Subwoofer", "右超低"},
        {24, "Subwoofer", "超低"},
    };
    for (const Case& c : kCases) {
        const TextPair* text = SpeakerTypeText(c.type);
        // An ASSERT rather than an EXPECT, because the next lines read through the pointer and a
        // null one would crash the run.
        ASSERT_NE(text, nullptr) << c.type;
        EXPECT_STREQ(text->en, c.english) << c.type;
        EXPECT_STREQ(text->cn, c.chinese) << c.type;
    }
    for (int t = 0; t < kSpeakerTypeCount; ++t) EXPECT_NE(SpeakerTypeText(t), nullptr) << t;
    EXPECT_EQ(SpeakerTypeText(25), nullptr);
    EXPECT_EQ(SpeakerTypeText(-1), nullptr);
    EXPECT_STREQ(kSpeakerSubmenuTexts[SPK_MENU_REAR].cn, "后置");
    EXPECT_STREQ(kSpeakerSubmenuTexts[SPK_MENU_CENTER].en, "Center");
}

}  // namespace
