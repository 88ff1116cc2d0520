/*
 * Grabs CGradientProgressCtrl as an image and compares single pixels. The bars under test are
 * mostly 255 pixels wide, so that with the default colours the gradient moves one colour step per
 * pixel and the expected colour follows from x alone. The position decides only how much of the
 * gradient is uncovered.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "controls/GradientProgressCtrl.h"

namespace {

QImage Paint(CGradientProgressCtrl& bar)
{
    return bar.grab().toImage();
}

TEST(GradientProgressCtrlTest, TheBarRevealsOneFixedGradientUpToThePosition)
{
    CGradientProgressCtrl bar(1414);
    bar.resize(255, 10);
    bar.SetBkColor(QColor(128, 128, 128));
    struct Case {
        int pos;
        int firstBackground;  // 255: the whole gradient shows
    };
    // Half of 255 is 127.5, which rounds up: pixel 127 is still painted and 128 is the first
    // background.
    const Case cases[] = {{0, 0}, {50, 128}, {100, 255}, {150, 255}};
    for (const Case& c : cases) {
        bar.SetPos(c.pos);
        const QImage image = Paint(bar);
        for (int x : {0, c.firstBackground - 1, c.firstBackground}) {
            // At position 0 the pixel before the edge is -1, and at 100 the edge is 255; both lie
            // outside the image.
            if (x < 0 || x >= 255) continue;
            const QColor pixel = image.pixelColor(x, 5);
            if (x < c.firstBackground) {
                // Band x: red fading towards blue, whatever the position.
                EXPECT_EQ(pixel, QColor(255 - x, 0, x)) << c.pos << " at " << x;
            } else {
                EXPECT_EQ(pixel, QColor(128, 128, 128)) << c.pos << " at " << x;
            }
        }
    }
    EXPECT_EQ(bar.GetPos(), 100);  // 150 is stored as the upper bound
}

TEST(GradientProgressCtrlTest, RangesAbove16BitsPaintInProportionAndSetTheStart)
{
    CGradientProgressCtrl bar(2777);
    bar.resize(255, 10);
    bar.SetBkColor(Qt::black);
    bar.SetRange(0, 100000);
    EXPECT_EQ(bar.GetRangeUpper(), 100000);
    EXPECT_EQ(bar.GetPos(), 0);
    bar.SetPos(50000);
    const QImage image = Paint(bar);
    // 50000 of 100000 again ends at 127.5, so the last painted pixel is 127.
    EXPECT_EQ(image.pixelColor(127, 5), QColor(128, 0, 127));
    EXPECT_EQ(image.pixelColor(128, 5), QColor(Qt::black));
}

TEST(GradientProgressCtrlTest, ThePercentageReadsWholeAtTheEndAndTwoDecimalsBefore)
{
    CGradientProgressCtrl bar(2777);
    bar.SetRange(0, 200);
    bar.SetPos(85);
    // 85 of 200 is 42.5 percent, padded to two decimals.
    EXPECT_EQ(bar.PercentText(), QString("42.50 %"));
    bar.SetPos(200);
    EXPECT_EQ(bar.PercentText(), QString("100 %"));
}

TEST(GradientProgressCtrlTest, EqualColoursPaintTheStartColour)
{
    CGradientProgressCtrl bar(2777);
    bar.resize(100, 10);
    bar.SetStartColor(QColor(0, 200, 0));
    bar.SetEndColor(QColor(0, 200, 0));
    bar.SetPos(30);
    EXPECT_EQ(Paint(bar).pixelColor(10, 5), QColor(0, 200, 0));
}

}  // namespace
