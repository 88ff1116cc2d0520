/*
 * Checks CFontStatic through its getters, its blink timer and one grabbed image. SetFontStyle
 * takes height, colour and alignment flags together, but the flags count only when the colour
 * differs from the current one, which is why the tests choose their colours with care. Blinking
 * overrides the shown colour until it is stopped.
 */
#include <gtest/gtest.h>

#include "controls/FontStatic.h"

namespace {

const QColor kBlack(0, 0, 0), kRed(255, 0, 0), kWhite(255, 255, 255), kNavy(0, 0, 128);
const Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

TEST(FontStaticTest, StyleFlagsChooseTheAlignment)
{
    struct Case {
        unsigned flags;
        Qt::Alignment alignment;
    };
    // The label starts left-aligned, so a centred result comes from the flags. 0x20 beats 0x40,
    // 0x80 beats 0x40, and flags with none of these three bits centre the text.
    const Case kCases[] = {
        {0x01, kCentred},        {0x20, kCentred},      {0x40, kLeft},    {0x80, kRight},
        {0x20 | 0x40, kCentred}, {0x80 | 0x40, kRight}, {0x21, kCentred}, {0x1F, kCentred},
    };
    for (const Case& c : kCases) {
        CFontStatic label(1);
        label.SetLeftAlign(true);
        label.SetFontStyle("", 18, kWhite, c.flags);
        EXPECT_EQ(label.TextAlignment(), c.alignment) << c.flags;
        EXPECT_EQ(label.ShownTextColor(), kWhite);
        EXPECT_EQ(label.FontHeight(), 18);
    }
}

TEST(FontStaticTest, TheSameColourChangesOnlyTheHeight)
{
    CFontStatic label(1);
    // A new label is already black, so 0x40 is ignored and only the height is taken. Navy below is
    // a change and applies it; navy again ignores 0x80.
    label.SetFontStyle("", 18, kBlack, 0x40);
    EXPECT_EQ(label.FontHeight(), 18);
    EXPECT_EQ(label.TextAlignment(), kCentred);

    label.SetFontStyle("", 15, kNavy, 0x40);
    EXPECT_EQ(label.TextAlignment(), kLeft);
    label.SetFontStyle("", 14, kNavy, 0x80);
    EXPECT_EQ(label.TextAlignment(), kLeft);
    EXPECT_EQ(label.FontHeight(), 14);
}

TEST(FontStaticTest, LeftWinsOverRightAndWrappedTextStartsTopLeft)
{
    CFontStatic label(1);
    label.SetRightAlign(true);
    EXPECT_EQ(label.TextAlignment(), kRight);
    label.SetLeftAlign(true);
    EXPECT_EQ(label.TextAlignment(), kLeft);
    label.m_bMultiLine = true;
    EXPECT_EQ(label.TextAlignment(), Qt::AlignLeft | Qt::AlignTop);
}

TEST(FontStaticTest, ValueIsShownLessItsOffsetWithItsSuffix)
{
    CFontStatic label(1);
    // The third argument is subtracted before display: 25 - 20 shows 5dB, and 0 shows -20dB.
    label.SetValueFormat(0, 0, 20, "dB");
    label.SetValue(25);
    EXPECT_EQ(label.Text(), "5dB");
    label.SetValue(0);
    EXPECT_EQ(label.Text(), "-20dB");
}

TEST(FontStaticTest, BlinkAlternatesRedAndNearWhiteEverySecond)
{
    CFontStatic label(1);
    label.SetTextColor(kNavy);
    label.StartBlink();
    EXPECT_TRUE(label.BlinkTimer().isActive());
    EXPECT_EQ(label.BlinkTimer().interval(), 1000);
    EXPECT_EQ(label.ShownTextColor(), kRed);
    // Calling the handler directly flips the colour without waiting a second.
    label.OnTimer(CFontStatic::kBlinkTimerId);
    EXPECT_EQ(label.ShownTextColor(), QColor(250, 250, 250));
    label.OnTimer(7);  // another timer changes nothing
    EXPECT_EQ(label.ShownTextColor(), QColor(250, 250, 250));
    label.OnTimer(CFontStatic::kBlinkTimerId);
    EXPECT_EQ(label.ShownTextColor(), kRed);

    label.StopBlink();
    EXPECT_FALSE(label.BlinkTimer().isActive());
    EXPECT_EQ(label.ShownTextColor(), kNavy);
}

TEST(FontStaticTest, DrawsItsTextOverTheFill)
{
    CFontStatic label(1);
    label.resize(120, 24);
    label.SetBkColor(QColor(230, 230, 230));
    label.SetFontStyle("", 18, kNavy, 0x21);
    label.SetText("Reading");
    QImage image = label.grab().toImage();
    // A pixel by the corner lies outside the centred text, so it shows the bare fill.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(230, 230, 230));
    bool navyInk = false;
    // Glyph edges blend with the fill, so the search accepts near-navy. The fill itself has enough
    // blue but fails on red, 230 against the limit of 60.
    for (int x = 0; x < image.width() && !navyInk; ++x)
        for (int y = 0; y < image.height() && !navyInk; ++y)
            navyInk = image.pixelColor(x, y).blue() > 100 && image.pixelColor(x, y).red() < 60;
    EXPECT_TRUE(navyInk);
}

}  // namespace
