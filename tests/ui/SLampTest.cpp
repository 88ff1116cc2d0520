#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <string>
#include <vector>

#include "controls/SLamp.h"

namespace {

const QColor kBackground(127, 127, 127), kUnlit(102, 102, 102), kGreen(0, 200, 51), kRed(237, 0, 0);

// The lit segments as a string, left to right: 1 lit, 0 unlit.
std::string Lit(const CSLamp& lamp)
{
    std::string out;
    for (int i = 0; i < CSLamp::kSegments; ++i) out += lamp.IsLit(i) ? '1' : '0';
    return out;
}

class PaintCounter : public QObject {
public:
    int paints = 0;
    QRegion region;  // of the last paint
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            region = static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

TEST(SLampTest, LevelsLightTheirSegments)
{
    struct Case {
        std::vector<uint8_t> levels;
        const char* lit;
    };
    const Case kCases[] = {
        {{}, "111111111111"},  // a new lamp shows everything lit
        {{0x05}, "111110000000"},       {{0x79}, "111111111111"}, {{0x00}, "000000000000"},
        {{0x03, 0x0C}, "111000000000"},  // 10..15 keep the level, the warning bits go
        {{0x05, 0x8F}, "111110000000"},  // bit 0x80 shows nothing
        {{0x42}, "110000000100"},       {{0x21}, "100000000010"}, {{0x19}, "111111111001"},
    };
    for (const Case& c : kCases) {
        CSLamp lamp(4800);
        for (uint8_t level : c.levels) lamp.SetLevel(level);
        EXPECT_EQ(Lit(lamp), c.lit) << c.levels.size();
    }
    CSLamp lamp(4800);
    lamp.Clear();
    EXPECT_EQ(Lit(lamp), "000000000000");
}

TEST(SLampTest, ItPaintsOnlyWhenASegmentChangesAndAlwaysAfterAClear)
{
    QWidget page;
    CSLamp lamp(4800, &page);
    lamp.setGeometry(10, 10, 130, 8);
    lamp.Layout();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QApplication::processEvents();
    PaintCounter counter, pageCounter;
    lamp.installEventFilter(&counter);
    page.installEventFilter(&pageCounter);
    // The paints the event loop has done so far.
    const auto painted = [&counter] {
        QApplication::processEvents();
        return counter.paints;
    };

    lamp.SetLevel(0x05);
    EXPECT_EQ(counter.paints, 0);  // with the rest of the window, from the event loop
    EXPECT_EQ(painted(), 1);
    lamp.SetLevel(0x05);
    EXPECT_EQ(painted(), 1);
    lamp.SetLevel(0x0F);  // keeps segments 0..8
    EXPECT_EQ(painted(), 1);
    lamp.SetLevel(0x06);
    EXPECT_EQ(painted(), 2);
    lamp.Clear();
    EXPECT_EQ(painted(), 3);
    lamp.SetLevel(0x00);  // changes nothing, but follows a clear
    EXPECT_EQ(painted(), 4);
    lamp.SetLevel(0x00);
    EXPECT_EQ(painted(), 4);
    // Changes before the event loop runs paint once, with the last segments.
    lamp.SetLevel(0x03);
    lamp.SetLevel(0x07);
    EXPECT_EQ(painted(), 5);
    EXPECT_EQ(lamp.grab().toImage().pixelColor(lamp.SegmentRect(6).center()), kGreen);
    EXPECT_EQ(pageCounter.paints, 0);  // the lamp covers its rectangle whole
}

// A change paints only the columns from the first to the last segment that changed, and what it
// paints there is what a whole paint of the new level shows.
TEST(SLampTest, AChangePaintsOnlyItsSegmentsAndTheSamePixels)
{
    QWidget page;
    CSLamp lamp(4800, &page);
    lamp.setGeometry(10, 10, 130, 8);
    lamp.Layout();
    lamp.SetLevel(0x05);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QApplication::processEvents();
    PaintCounter counter;
    lamp.installEventFilter(&counter);

    struct Case {
        uint8_t level;
        std::vector<int> changed;
    };
    const Case kCases[] = {{0x06, {5}}, {0x04, {4, 5}}, {0x44, {9}}, {0x17, {4, 5, 6, 9, 11}}, {0x17, {}}};
    for (const Case& c : kCases) {
        QImage before(lamp.size(), QImage::Format_RGB32);
        lamp.render(&before);
        const int paints = counter.paints;
        lamp.SetLevel(c.level);
        QApplication::processEvents();
        QRect columns;
        for (int segment : c.changed) columns |= lamp.SlotRect(segment);
        if (c.changed.empty()) {
            EXPECT_EQ(counter.paints, paints);
            continue;
        }
        EXPECT_EQ(counter.paints, paints + 1) << int(c.level);
        EXPECT_EQ(counter.region, QRegion(columns & lamp.rect())) << int(c.level);
        // The old picture with only the changed columns painted again equals a whole paint.
        QImage whole(lamp.size(), QImage::Format_RGB32);
        lamp.render(&whole);
        lamp.render(&before, {}, counter.region);
        EXPECT_EQ(before, whole) << int(c.level);
        EXPECT_NE(whole.pixelColor(lamp.SegmentRect(c.changed[0]).center()), kBackground);
    }
}

TEST(SLampTest, SegmentsAreAThirteenthWideWithOnePixelGaps)
{
    CSLamp lamp(4800);
    lamp.resize(130, 8);
    lamp.Layout();
    EXPECT_EQ(lamp.SegmentRect(0), QRect(0, 1, 10, 7));
    EXPECT_EQ(lamp.SegmentRect(11), QRect(121, 1, 10, 7));  // one pixel past the right edge
    lamp.SetLevel(0x19);
    const QImage image = lamp.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), kBackground);  // the row above the segments
    EXPECT_EQ(image.pixelColor(0, 4), kGreen);
    EXPECT_EQ(image.pixelColor(10, 4), kBackground);  // the gap
    EXPECT_EQ(image.pixelColor(110, 4), kUnlit);  // segment 10
    EXPECT_EQ(image.pixelColor(129, 4), kRed);  // segment 11 up to the edge

    CSLamp narrow(4801);
    narrow.resize(12, 8);
    narrow.Layout();
    const QImage bare = narrow.grab().toImage();
    for (int x = 0; x < 12; ++x) EXPECT_EQ(bare.pixelColor(x, 4), kBackground) << x;
}

}  // namespace
