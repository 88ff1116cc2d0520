/*
 * Converts between the table codes or graph pixels and the hertz, Q and decibels they stand for.
 * The tables are constant and the functions keep no state, so calls can come in any order once
 * static initialisation is over. FreqToIndex and QToBandwidthCode bring a value beyond their table
 * to its nearest end, while QOfBandwidthCode refuses one. Both directions of the frequency axis
 * take their scale from PixelsPerDecade and must go on sharing it.
 */
#include "model/Tables.h"

#include <algorithm>
#include <cmath>

// The entries must stay in ascending order, because FreqToIndex finds its place by binary search.
const std::array<double, kFreqPointCount> g_FreqPoints = {
    19.7,  20.3,  20.9,  21.5,  22.1,  22.7,  23.4,  24.1,  24.8,  25.5,  26.3,  27,    27.8,  28.7,  29.5,  30.4,
    31.3,  32.2,  33.1,  34.1,  35.1,  36.1,  37.2,  38.3,  39.4,  40.5,  41.7,  42.9,  44.2,  45.5,  46.8,  48.2,
    49.6,  51.1,  52.6,  54.1,  55.7,  57.3,  59,    60.7,  62.5,  64.3,  66.2,  68.2,  70.2,  72.2,  74.3,  76.5,
    78.7,  81.1,  83.4,  85.9,  88.4,  91,    93.6,  96.4,  99.2,  102,   105,   108,   111,   115,   118,   121,
    125,   129,   132,   136,   140,   144,   149,   153,   158,   162,   167,   172,   179,   182,   187,   193,
    198,   204,   210,   216,   223,   229,   236,   243,   250,   257,   265,   273,   281,   289,   297,   306,
    315,   324,   334,   344,   354,   364,   375,   386,   397,   409,   420,   433,   445,   459,   472,   486,
    500,   515,   530,   545,   561,   578,   595,   612,   630,   648,   667,   687,   707,   728,   749,   771,
    794,   817,   841,   866,   891,   917,   944,   972,   1000,  1030,  1060,  1090,  1123,  1155,  1190,  1224,
    1260,  1297,  1335,  1374,  1414,  1456,  1498,  1542,  1587,  1634,  1682,  1731,  1782,  1834,  1888,  1943,
    2000,  2059,  2119,  2181,  2245,  2311,  2378,  2448,  2520,  2594,  2670,  2748,  2828,  2911,  2997,  3084,
    3175,  3268,  3364,  3462,  3564,  3668,  3776,  3886,  4000,  4117,  4238,  4362,  4490,  4621,  4757,  4896,
    5000,  5187,  5339,  5496,  5657,  5823,  5993,  6169,  6350,  6536,  6727,  6924,  7127,  7336,  7551,  7772,
    8000,  8234,  8476,  8724,  8980,  9243,  9514,  9792,  10079, 10374, 10679, 10992, 11314, 11645, 11987, 12338,
    12699, 13071, 13454, 13849, 14254, 14672, 15102, 15545, 16000, 16469, 16951, 17448, 17959, 18486, 19027, 19585,
    20000,
};

namespace {

std::array<double, kQTableSize> BuildQTable()
{
    std::array<double, kQTableSize> table{};
    for (int c = 0; c < kQTableSize; ++c) {
        const double octaves = 0.05 + 0.01 * c;
        // Code 95 is one octave: sqrt(2) / (2 - 1), kept as 1.414. The last code, 295, is three
        // octaves: 2.828 / 7, kept as 0.404.
        const double q = std::pow(2.0, octaves / 2) / (std::pow(2.0, octaves) - 1);
        table[c] = std::floor(q * 1000 + 0.5) / 1000;
    }
    return table;
}

// The graph spans three decades over the width, in whole pixels per decade.
int PixelsPerDecade(int width)
{
    // The division drops the remainder: a width of 500 gives 166, which puts 20 kHz at pixel 498.
    return width / 3;
}

}  // namespace

const std::array<double, kQTableSize> g_QTable = BuildQTable();

// Ten octave steps come first, then 21 third-octave steps from 200 Hz. The list is not sorted and
// repeats values, so it can be indexed but not searched.
const std::array<int, kOutputBandFreqCount> g_OutputBandFreqs = {
    31,  65,   125,  250,  500,  1000, 2000, 4000, 8000, 16000, 200,  250,   315,   400,   500,   630,
    800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300,  8000, 10000, 12500, 16000, 20000,
};
const std::array<int, kBand15FreqCount> g_Band15Freqs = {
    20, 32, 53, 87, 143, 235, 386, 632, 1035, 1696, 2778, 4551, 7455, 12210, 20000,
};
const std::array<int, kEffectBandFreqCount> g_EffectBandFreqs = {100, 1000, 10000, 0};

int FreqToIndex(double f)
{
    // Comparisons with NaN are false, so without this test the search would stop at entry 0.
    if (f != f) return kFreqPointCount - 1;  // no number: above every entry
    const auto first = g_FreqPoints.begin();
    const int i = static_cast<int>(std::lower_bound(first, g_FreqPoints.end(), f) - first);
    if (i == kFreqPointCount) return kFreqPointCount - 1;
    if (i == 0) return 0;
    // Entry i is the first not below f, so the nearest is i or i - 1. For 1010 Hz the distances
    // are 10 to 1000 and 20 to 1030, which gives 136; 1015 Hz is a tie and gives 137.
    return f - g_FreqPoints[i - 1] < g_FreqPoints[i] - f ? i - 1 : i;
}

int QToBandwidthCode(double q)
{
    // Q falls as the code rises, so the first hit is the closest Q not above q: 1.42 passes over
    // code 94 (1.429) and stops at 95 (1.414).
    for (int c = 0; c < kQTableSize - 1; ++c) {
        if (q >= g_QTable[c]) return c;
    }
    return kQTableSize - 1;
}

bool QOfBandwidthCode(int code, double* q)
{
    if (code < 0 || code >= kQTableSize) return false;
    *q = g_QTable[code];
    return true;
}

int FreqToPixel(double f, int width)
{
    return static_cast<int>(std::trunc(FreqToPixelF(f, width)));
}

double FreqToPixelF(double f, int width)
{
    // Below 1 Hz (and for a frequency that is no number) the logarithm has no useful value.
    if (!(f >= 1)) f = 1;
    // At a width of 600, 1000 Hz gives 339.79 and 10 Hz gives -60.2, left of the plot. The limits
    // keep the result within what FreqToPixel can cast to int.
    return std::clamp(std::log10(f / 20) * PixelsPerDecade(width), -1e9, 1e9);
}

double PixelToDb(int y, int height)
{
    if (height <= 0) return 0.0;
    const double v = 12 - y * 24.0 / height;
    // Halves round away from zero: at a height of 240, y = 115 is 0.5 and gives 1, y = 125 is -0.5
    // and gives -1.
    return v > 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5);
}

int PixelToFreq(int x, int width)
{
    const int perDecade = PixelsPerDecade(width);
    // A width below 3 has no pixels per decade, and the division below would be by zero.
    if (perDecade <= 0) return x > 0 ? 20000 : 20;
    const double f = 20 * std::pow(10.0, static_cast<double>(x) / perDecade);
    // Clamped before the cast, since a large x can exceed an int. The fraction is dropped: at a
    // width of 600, pixel 339 gives 990 Hz.
    return static_cast<int>(std::clamp(f, 20.0, 20000.0));
}

int SnapRatioIndex(int a)
{
    // 17 and 19 become 16 and 20 becomes 26, while 21 stays. 195 becomes 196, which the clamp
    // brings down to 191.
    if (a > 11 && (a - 1) % 10 != 0 && (a - 1) % 10 != 5) a = a / 10 * 10 + 6;
    return std::clamp(a, 0, 191);
}

int RoundRatioIndex(int a)
{
    return SnapRatioIndex(a);
}

double Log10(double x)
{
    return std::log10(x);
}
