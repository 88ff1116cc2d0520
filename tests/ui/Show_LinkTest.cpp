/*
 * Takes a blinking text control through its colour phases, searches its painted image for the
 * text, and checks how a style number maps to a button kind. Where timing is the point, the first
 * test shortens the period and lets the real timer run; elsewhere OnTimer is called directly, so a
 * phase change needs no waiting.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "controls/Show_Link.h"
#include "res/Fonts.h"

namespace {

const QColor kNearWhite(250, 250, 250), kRed(255, 0, 0), kFill(73, 72, 72);

TEST(Show_LinkTest, BlinkingStartsNearWhiteAndTurnsRedAtTheFirstTick)
{
    QWidget view;
    CShow_Link link(2776, &view);
    link.resize(140, 18);
    view.show();
    EXPECT_EQ(link.BlinkTimer().interval(), CShow_Link::kBlinkPeriodMs);
    // The default period is read before this call replaces it. At 40 ms both colour changes fall
    // well within the 1000 ms waits below.
    link.SetBlinkPeriod(40);
    link.StartBlink();
    EXPECT_TRUE(link.IsBlinking());
    EXPECT_EQ(link.ShownTextColor(), kNearWhite);
    QApplication::processEvents();
    EXPECT_EQ(link.ShownTextColor(), kNearWhite);  // no change before the tick
    // qWaitFor keeps processing events until the condition holds or the time is up, so real timer
    // ticks drive this change and the next.
    EXPECT_TRUE(QTest::qWaitFor([&] { return link.ShownTextColor() == kRed; }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return link.ShownTextColor() == kNearWhite; }, 1000));
    // From here on no events are processed, so the real timer cannot tick and the direct calls
    // alone change the phase.
    link.OnTimer(7);  // another timer changes nothing
    EXPECT_EQ(link.ShownTextColor(), kNearWhite);

    // Starting again while blinking starts the phase again.
    link.OnTimer(CShow_Link::kBlinkTimerId);
    EXPECT_EQ(link.ShownTextColor(), kRed);
    link.StartBlink();
    EXPECT_EQ(link.ShownTextColor(), kNearWhite);

    link.StopBlink();
    EXPECT_FALSE(link.IsBlinking());
    EXPECT_FALSE(link.BlinkTimer().isActive());
    EXPECT_EQ(link.ShownTextColor(), kNearWhite);
}

TEST(Show_LinkTest, DrawsItsTextOnTheDarkFillLeftOfItsRightInset)
{
    const QFont font = MakeFont("Arial", 16, 400);
    CShow_Link link(2776);
    link.resize(140, 18);
    link.SetFont(&font);
    link.SetText(QString::fromUtf8("未连接设备"));
    link.StartBlink();
    link.OnTimer(CShow_Link::kBlinkTimerId);
    const QImage image = link.grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 1), kFill);
    // An empty span to start from: if no red pixel turns up, redRight stays -1 and the assertion
    // below ends the test before a centre is computed.
    int redLeft = image.width(), redRight = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 80) {
                redLeft = std::min(redLeft, x);
                redRight = std::max(redRight, x);
            }
    ASSERT_GE(redRight, 0);
    // Centred in the width less 19 pixels.
    EXPECT_LT(redRight, 140 - 19);
    // The width left is 121, so the middle of the red span must lie between 57.5 and 63.5.
    EXPECT_NEAR((redLeft + redRight) / 2.0, (140 - 19) / 2.0, 3);
}

TEST(Show_LinkTest, TheStyleGivesTheKind)
{
    struct Case {
        unsigned style;
        CShow_Link::Kind kind;
    };
    const Case kCases[] = {
        {0x0, CShow_Link::KIND_PUSH},  {0x1, CShow_Link::KIND_PUSH},  {0x3, CShow_Link::KIND_CHECK},
        {0xB, CShow_Link::KIND_CHECK}, {0x9, CShow_Link::KIND_RADIO}, {0x8, CShow_Link::KIND_PUSH},
    };
    for (const Case& c : kCases) EXPECT_EQ(CShow_Link::KindOfStyle(c.style), c.kind) << c.style;
    CShow_Link check(1, nullptr, 0x3);
    EXPECT_EQ(check.ButtonKind(), CShow_Link::KIND_CHECK);
    EXPECT_TRUE(check.isCheckable());
}

}  // namespace
