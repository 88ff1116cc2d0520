/*
 * Pins down the numeric tables of the model and the conversions built on them: the frequency grid,
 * the Q table, the band frequencies, the plot scales and the ratio steps. Most checks compare
 * exact values, because the conversions must land on a definite table entry or pixel at ties and
 * at the ends of a range. Out-of-range, NaN and infinite inputs have fixed results too. The
 * fixture resets the model before each test, and the tests then read the global tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/Tables.h"

namespace {

class TablesTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
};

TEST_F(TablesTest, GridAnchorsAndOrder)
{
    struct Case {
        int index;
        double hz;
    };
    const Case kCases[] = {{0, 19.7},   {19, 34.1},  {76, 179},   {77, 182},   {120, 630},   {136, 1000},
                           {160, 2000}, {184, 4000}, {192, 5000}, {208, 8000}, {232, 16000}, {240, 20000}};
    for (const Case& c : kCases) EXPECT_EQ(g_FreqPoints[c.index], c.hz) << c.index;
    for (int i = 1; i < kFreqPointCount; ++i) EXPECT_LT(g_FreqPoints[i - 1], g_FreqPoints[i]) << i;
}

TEST_F(TablesTest, QTableEndpointsAndRounding)
{
    EXPECT_EQ(g_QTable[0], 28.852);
    EXPECT_EQ(g_QTable[95], 1.414);  // one octave
    EXPECT_EQ(g_QTable[115], 1.168);  // the default 1.2 octaves
    EXPECT_EQ(g_QTable[295], 0.404);
    // Q falls strictly as the code rises. Without that, two codes could share a Q and the way back
    // from Q to code would be ambiguous.
    for (int c = 1; c < kQTableSize; ++c) EXPECT_LT(g_QTable[c], g_QTable[c - 1]) << c;
    for (int c = 0; c < kQTableSize; ++c) {
        // Three decimals exactly: the entry is a whole number of thousandths.
        EXPECT_EQ(g_QTable[c], std::round(g_QTable[c] * 1000) / 1000) << c;
    }
}

TEST_F(TablesTest, QToBandwidthCodeFollowsTheRoundedTable)
{
    // The code found is the first one whose table Q is not above the given Q. An entry gives its
    // own code, a value halfway to the entry before it still gives c, and a value just below it
    // moves on to c + 1: 1.414 gives 95, 1.4139 gives 96.
    for (int c = 0; c < kQTableSize; ++c) {
        EXPECT_EQ(QToBandwidthCode(g_QTable[c]), c) << c;
        if (c > 0) {
            EXPECT_EQ(QToBandwidthCode((g_QTable[c] + g_QTable[c - 1]) / 2), c) << c;
        }
        // Entries are at least 0.001 apart, so taking off 0.0001 does not reach the next one. The
        // last code has no successor and stays 295.
        EXPECT_EQ(QToBandwidthCode(g_QTable[c] - 0.0001), std::min(c + 1, 295)) << c;
    }
    EXPECT_EQ(QToBandwidthCode(1.414), 95);
    EXPECT_EQ(QToBandwidthCode(100), 0);
    EXPECT_EQ(QToBandwidthCode(0.1), 295);
    // NaN ends on the last code, like a Q below the whole table.
    EXPECT_EQ(QToBandwidthCode(std::numeric_limits<double>::quiet_NaN()), 295);

    double q = 0;
    EXPECT_TRUE(QOfBandwidthCode(295, &q));
    EXPECT_EQ(q, 0.404);
    EXPECT_FALSE(QOfBandwidthCode(296, &q));
    EXPECT_FALSE(QOfBandwidthCode(-1, &q));
}

TEST_F(TablesTest, FreqToIndexNearestWithTiesUp)
{
    struct Case {
        double hz;
        int index;
    };
    // Inputs beyond either end take the end entry, and NaN takes the top one.
    const Case kCases[] = {
        {1010, 136},
        {1015, 137},  // 15 Hz from 1000 and from 1030: the higher entry
        {1014.9, 136},
        {10, 0},
        {-5, 0},
        {19.7, 0},
        {19.9, 0},
        {20.1, 1},
        {25000, 240},
        {20000, 240},
        {19792.5, 240},
        {19792.4, 239},
        {std::numeric_limits<double>::quiet_NaN(), 240},
    };
    for (const Case& c : kCases) EXPECT_EQ(FreqToIndex(c.hz), c.index) << c.hz;
    for (int i = 0; i < kFreqPointCount; ++i) EXPECT_EQ(FreqToIndex(g_FreqPoints[i]), i) << i;
}

TEST_F(TablesTest, BandFrequencyTables)
{
    EXPECT_EQ(g_OutputBandFreqs[0], 31);
    EXPECT_EQ(g_OutputBandFreqs[9], 16000);
    EXPECT_EQ(g_OutputBandFreqs[10], 200);
    EXPECT_EQ(g_OutputBandFreqs[15], 630);
    EXPECT_EQ(g_OutputBandFreqs[30], 20000);
    EXPECT_EQ(g_Band15Freqs[8], 1035);
    EXPECT_EQ(g_Band15Freqs[14], 20000);
    EXPECT_EQ(g_EffectBandFreqs, (std::array<int, 4>{100, 1000, 10000, 0}));
}

TEST_F(TablesTest, DecibelPixels)
{
    for (int h : {24, 240, 480}) {
        EXPECT_EQ(DbToPixel(12, h), 0) << h;
        EXPECT_EQ(DbToPixel(-12, h), h) << h;
        EXPECT_EQ(DbToPixel(0, h), h / 2) << h;
    }
    // The plot has h / 24 whole pixels per dB, with +12 dB at y = 0. At height 240 that is 10
    // pixels, so 5.95 dB lies at (12 - 5.95) * 10 = 60.5; the integer version adds 0.5 and
    // truncates, giving 61.
    EXPECT_EQ(DbToPixel(6, 240), 60);
    EXPECT_EQ(DbToPixel(5.96, 240), 60);  // 60.4 rounds down
    EXPECT_EQ(DbToPixel(5.95, 240), 61);  // 60.5 rounds up
    EXPECT_EQ(DbToPixel(-12, 250), 240);  // the scale counts whole pixels per 24 dB
    EXPECT_DOUBLE_EQ(DbToPixelF(5.95, 240), 60.5);
    EXPECT_EQ(DbToPixel(30, 240), -179);  // beyond the plot: -179.5 truncates toward zero

    struct Case {
        int y;
        int h;
        double dB;
    };
    // Levels come back in whole dB, halves rounded away from zero: y = 5 is 11.5 dB and gives 12,
    // y = 125 is -0.5 dB and gives -1.
    const Case kCases[] = {{5, 240, 12},  {125, 240, -1}, {0, 240, 12},  {240, 240, -12}, {115, 240, 1},
                           {120, 240, 0}, {60, 240, 6},   {14, 240, 11}, {15, 240, 11},   {16, 240, 10}};
    for (const Case& c : kCases) EXPECT_EQ(PixelToDb(c.y, c.h), c.dB) << c.y << "/" << c.h;
}

TEST_F(TablesTest, FrequencyPixels)
{
    // The axis is logarithmic from 20 Hz with w / 3 whole pixels per decade. At width 600 that is
    // 200 pixels, so 1000 Hz lies at log10(50) * 200.
    EXPECT_EQ(FreqToPixel(20, 600), 0);
    EXPECT_EQ(FreqToPixel(1000, 600), 339);  // 339.79 truncated
    EXPECT_DOUBLE_EQ(FreqToPixelF(1000, 600), std::log10(50.0) * 200);
    EXPECT_EQ(FreqToPixel(20000, 600), 600);
    EXPECT_EQ(FreqToPixel(20000, 601), 600);  // whole pixels per decade
    EXPECT_EQ(FreqToPixel(10, 600), -60);

    struct Case {
        int x;
        int w;
        int hz;
    };
    // The reverse way: x = 300 is 1.5 decades above 20 Hz, about 632.5, cut to 632. Positions
    // outside the plot are held to 20 and 20000 Hz.
    const Case kCases[] = {{0, 600, 20},    {600, 600, 20000}, {900, 900, 20000}, {300, 600, 632},
                           {200, 600, 200}, {-40, 600, 20},    {700, 600, 20000}};
    for (const Case& c : kCases) EXPECT_EQ(PixelToFreq(c.x, c.w), c.hz) << c.x << "/" << c.w;
}

TEST_F(TablesTest, ScaleNeverTurnsBadValuesIntoIntegers)
{
    // A frequency below 1 Hz is taken as 1 Hz; a plot of size 0 or a non-finite level stays finite.
    EXPECT_EQ(FreqToPixel(0, 600), FreqToPixel(1, 600));
    EXPECT_EQ(FreqToPixel(-300, 600), FreqToPixel(1, 600));
    EXPECT_EQ(FreqToPixel(std::numeric_limits<double>::quiet_NaN(), 600), FreqToPixel(1, 600));
    EXPECT_EQ(FreqToPixel(1000, 0), 0);
    EXPECT_EQ(PixelToDb(10, 0), 0);
    EXPECT_EQ(PixelToDb(10, -5), 0);
    EXPECT_EQ(PixelToFreq(10, 0), 20000);
    // Width 2 gives 2 / 3 = 0 pixels per decade, so the scale would divide by zero here as well.
    EXPECT_EQ(PixelToFreq(0, 2), 20);
    // Converting an infinite or huge double to int is undefined in C++, so the pixel is limited to
    // 1000000000 first.
    EXPECT_EQ(DbToPixel(-std::numeric_limits<double>::infinity(), 240), 1000000000);
    // A NaN level is placed like 0 dB, in the middle of the plot.
    EXPECT_EQ(DbToPixel(std::numeric_limits<double>::quiet_NaN(), 240), 120);
    EXPECT_EQ(DbToPixel(-1e300, 240), 1000000000);
    EXPECT_EQ(DbToPixel(6, 0), 0);
}

TEST_F(TablesTest, RatioSnapping)
{
    struct Case {
        int a;
        int snapped;
    };
    // Above 11 the results end in 1 or 6 and stop at 191. This is not plain rounding to the
    // nearest step: 20 gives 26 although 21 is closer. Both functions must agree on every row.
    const Case kCases[] = {{0, 0},   {5, 5},   {11, 11},   {12, 16},   {13, 16},   {16, 16},   {20, 26},   {21, 21},
                           {27, 26}, {30, 36}, {186, 186}, {190, 191}, {191, 191}, {195, 191}, {250, 191}, {-3, 0}};
    for (const Case& c : kCases) {
        EXPECT_EQ(SnapRatioIndex(c.a), c.snapped) << c.a;
        EXPECT_EQ(RoundRatioIndex(c.a), c.snapped) << c.a;
    }
}

}  // namespace
