#include <gtest/gtest.h>

#include "controls/rules/SliderMapping.h"
#include "model/Tables.h"

namespace {

// The band gain slider: 44 pixels tall, margins 1 and 1, an 8-pixel thumb, range 0..240.
const SliderAxis kGainAxis{1, 1, 44, 8};
// The master volume slider: 94 pixels wide, left margin 2, a 10-pixel thumb, range 0..66.
const SliderAxis kMasterAxis{2, 0, 94, 10};
// A track shorter than its thumb.
const SliderAxis kNoTrack{1, 1, 8, 8};

TEST(SliderMappingTest, PositionsAndPixelsOnBothAxes)
{
    struct Case {
        const char* name;
        SliderAxis axis;
        int maximum;
        int position;
        int pixel;  // the thumb centre of the position
        int back;  // the position that pixel stands for
    };
    const Case kCases[] = {
        {"gain top", kGainAxis, 240, 0, 5, 0},
        {"gain bottom", kGainAxis, 240, 240, 39, 240},
        {"gain middle", kGainAxis, 240, 120, 22, 120},
        {"gain: the first seven share a pixel", kGainAxis, 240, 7, 5, 0},
        {"gain: the next pixel", kGainAxis, 240, 8, 6, 7},
        {"master left", kMasterAxis, 66, 0, 7, 0},
        {"master right", kMasterAxis, 66, 66, 89, 66},
        {"master 0 dB comes back one lower", kMasterAxis, 66, 60, 81, 59},
        {"empty range", kGainAxis, 0, 0, 5, 0},
        {"empty range, any position", kGainAxis, 0, 30, 5, 0},
        {"no track", kNoTrack, 240, 100, 5, 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(SliderPositionToPixel(c.axis, 0, c.maximum, c.position), c.pixel) << c.name;
        EXPECT_EQ(SliderPixelToPosition(c.axis, 0, c.maximum, c.pixel), c.back) << c.name;
    }
    // Pixels beyond the ends read as positions beyond the range, truncated toward zero.
    EXPECT_EQ(SliderPixelToPosition(kGainAxis, 0, 240, 4), -7);
    EXPECT_EQ(SliderPixelToPosition(kGainAxis, 0, 240, 40), 247);
}

TEST(SliderMappingTest, CentresStayOnTheTrack)
{
    EXPECT_EQ(SliderClampCentre(kGainAxis, true, -10), 5);
    EXPECT_EQ(SliderClampCentre(kGainAxis, true, 100), 39);
    EXPECT_EQ(SliderClampCentre(kMasterAxis, false, 0), 7);
    EXPECT_EQ(SliderClampCentre(kMasterAxis, false, 95), 89);
    // Without a track the order of the bounds decides.
    EXPECT_EQ(SliderClampCentre(kNoTrack, true, 4), 5);
    EXPECT_EQ(SliderClampCentre(kNoTrack, false, 4), 3);
}

TEST(SliderMappingTest, ValuesAreClampedIntoTheRange)
{
    struct Case {
        SliderValueMode mode;
        int maximum;
        int value;
        int position;
    };
    const Case kCases[] = {
        {SVM_GAIN, 240, 320, 0},    {SVM_GAIN, 240, 80, 240},    {SVM_GAIN, 240, 200, 120},
        {SVM_GAIN, 240, 400, 0},  // the thumb stops at the top of its channel
        {SVM_GAIN, 240, 0, 240},    {SVM_REVERSED, 600, 600, 0}, {SVM_REVERSED, 600, 0, 600},
        {SVM_REVERSED, 66, -5, 66}, {SVM_REVERSED, 0, 7, 0},  // empty range
    };
    for (const Case& c : kCases) {
        const int p = SliderPositionOfValue(c.mode, 0, c.maximum, c.value);
        EXPECT_EQ(p, c.position) << c.mode << " " << c.value;
    }
    EXPECT_EQ(SliderValueOfPosition(SVM_GAIN, 240, 0), 320);
    EXPECT_EQ(SliderValueOfPosition(SVM_GAIN, 240, 240), 80);
    EXPECT_EQ(SliderValueOfPosition(SVM_REVERSED, 600, 100), 500);
    EXPECT_EQ(SliderClampPosition(-80, 0, 240), 0);
    EXPECT_EQ(SliderClampPosition(300, 0, 240), 240);
    EXPECT_EQ(SliderClampPosition(5, 0, -1), 0);
}

TEST(SliderMappingTest, FrequenciesGoThroughTheGrid)
{
    EXPECT_EQ(SliderPositionOfFrequency(SVM_FREQUENCY, 0, 240, 0, 1000), 104);
    EXPECT_EQ(SliderFrequencyOfPosition(SVM_FREQUENCY, 240, 104), 1000);
    EXPECT_EQ(SliderPositionOfFrequency(SVM_FREQUENCY_HIGH, 0, 48, 0, 20000), 0);
    EXPECT_EQ(SliderPositionOfFrequency(SVM_FREQUENCY_HIGH, 0, 48, 0, 1000), 48);  // clamped
    EXPECT_EQ(SliderFrequencyOfPosition(SVM_FREQUENCY_HIGH, 48, 0), 20000);
    // Position 136 of a frequency slider shows the grid point below.
    EXPECT_EQ(SliderFrequencyOfPosition(SVM_FREQUENCY, 240, 136), static_cast<int>(g_FreqPoints[105]));
    // A gain slider keeps its position and only clamps it.
    EXPECT_EQ(SliderPositionOfFrequency(SVM_GAIN, 0, 240, 120, 1000), 120);
    EXPECT_EQ(SliderPositionOfFrequency(SVM_REVERSED, 0, 240, 300, 1000), 240);
    // Indexes beyond the grid read its ends.
    EXPECT_EQ(SliderFrequencyOfPosition(SVM_REVERSED, 600, 0), 20000);
    EXPECT_EQ(SliderFrequencyOfPosition(SVM_REVERSED, 10, 50), static_cast<int>(g_FreqPoints[0]));
}

TEST(SliderMappingTest, APressOnTheThumbGrabsItAndBesideItStepsByOne)
{
    // A 0..10 slider 100 pixels long without margins or thumb size: position p sits at 10 p.
    const SliderAxis fine{0, 0, 100, 0};
    struct Case {
        const char* name;
        SliderAxis axis;
        int maximum;
        int position;
        int mouse;
        bool stepped;
        int after;
        int dragOffset;
    };
    const Case kCases[] = {
        {"on the centre", kGainAxis, 240, 120, 22, false, 120, 0},
        {"on the thumb's lower edge", kGainAxis, 240, 120, 26, false, 120, 4},
        {"one pixel below the thumb", kGainAxis, 240, 120, 27, true, 121, 0},
        {"one pixel above the thumb", kGainAxis, 240, 120, 17, true, 119, 0},
        {"far below", kGainAxis, 240, 120, 43, true, 121, 0},
        {"beyond the start with the thumb there", kGainAxis, 240, 0, -10, false, 0, 0},
        {"beside, mapping to the same position", fine, 10, 5, 53, true, 6, 0},
        {"beside, below it", fine, 10, 5, 47, true, 4, 0},
        {"beyond the end with the thumb there", kMasterAxis, 66, 66, 95, false, 66, 0},
    };
    for (const Case& c : kCases) {
        const bool vertical = c.axis.extent == 44;
        const SliderPress press = SliderPressAt(c.axis, vertical, 0, c.maximum, c.position, c.mouse);
        EXPECT_EQ(press.stepped, c.stepped) << c.name;
        EXPECT_EQ(press.position, c.after) << c.name;
        EXPECT_EQ(press.dragOffset, c.dragOffset) << c.name;
    }
}

TEST(SliderMappingTest, ADragFollowsTheMouseLessTheGrabOffset)
{
    struct Case {
        const char* name;
        int position;
        int mouse;
        int offset;
        bool moved;
        int after;
    };
    const Case kCases[] = {
        {"still on its pixel", 120, 22, 0, false, 120},
        {"grabbed at its edge", 120, 26, 4, false, 120},
        {"down", 120, 30, 0, true, 176},
        {"past the end", 120, 100, 0, true, 240},
        {"past the start", 120, -20, 0, true, 0},
        // Near the start the position read as a pixel lies before the track: the move counts
        // even where the thumb already is.
        {"at the start", 0, 5, 0, true, 0},
        {"near the start", 4, 5, 0, true, 0},
    };
    for (const Case& c : kCases) {
        const SliderDrag drag = SliderDragTo(kGainAxis, true, 0, 240, c.position, c.mouse, c.offset);
        EXPECT_EQ(drag.moved, c.moved) << c.name;
        EXPECT_EQ(drag.position, c.after) << c.name;
    }
}

TEST(SliderMappingTest, WheelDeltasAddUpToWholeNotches)
{
    struct Case {
        std::initializer_list<int> deltas;
        std::initializer_list<int> notches;
        int rest;
    };
    const Case kCases[] = {
        {{120}, {1}, 0},
        {{-120}, {-1}, 0},
        {{240}, {2}, 0},
        {{40, 40, 40}, {0, 0, 1}, 0},
        {{-50, 50}, {0, 0}, 0},
        {{130, -20}, {1, 0}, -10},
        {{-60, -70}, {0, -1}, -10},
    };
    for (const Case& c : kCases) {
        int accumulator = 0;
        auto expected = c.notches.begin();
        for (int delta : c.deltas) EXPECT_EQ(SliderWheelNotches(&accumulator, delta), *expected++) << delta;
        EXPECT_EQ(accumulator, c.rest);
    }
}

}  // namespace
