#pragma once
// The fixed tables that carry the units of the whole program: the frequency grid every filter and
// curve uses, the bandwidth (Q) table, the default band frequencies, and the response graph's scale.

#include <array>

constexpr int kFreqPointCount = 241;
constexpr int kQTableSize = 296;
constexpr int kOutputBandFreqCount = 31;
constexpr int kBand15FreqCount = 15;
constexpr int kEffectBandFreqCount = 4;

// 19.7 Hz .. 20 kHz, about 1/24 octave apart; entry 136 is 1000 Hz.
extern const std::array<double, kFreqPointCount> g_FreqPoints;
// Q of a bandwidth of 0.05 + 0.01 * code octaves, rounded to three decimals; falls from 28.852 to 0.404.
extern const std::array<double, kQTableSize> g_QTable;

// Default centre frequencies of equaliser bands, in Hz.
extern const std::array<int, kOutputBandFreqCount> g_OutputBandFreqs;
extern const std::array<int, kBand15FreqCount> g_Band15Freqs;
extern const std::array<int, kEffectBandFreqCount> g_EffectBandFreqs;  // the fourth entry is not used

// Index of the grid entry nearest to f; a tie goes to the higher entry.
int FreqToIndex(double f);
// The first bandwidth code whose Q is at most q; 295 when none is.
int QToBandwidthCode(double q);
// The Q of a bandwidth code; false for a code outside the table.
bool QOfBandwidthCode(int code, double* q);

// The response graph's scale: +12 dB at y = 0 down to -12 dB at y = height, and three decades
// from 20 Hz at x = 0 across the width. The callers add the plot's margins.
inline double DbToPixelF(double dB, int height)
{
    const double y = height / 24 * (12 - dB);
    // A response sum can lie far outside the plot, or be no number: keep to what an int holds.
    if (y > -1e9 && y < 1e9) return y;
    return y >= 1e9 ? 1e9 : (y <= -1e9 ? -1e9 : height / 24 * 12.0);
}
inline int DbToPixel(double dB, int height)
{
    return static_cast<int>(DbToPixelF(dB, height) + 0.5);  // truncated toward zero
}
int FreqToPixel(double f, int width);
double FreqToPixelF(double f, int width);
double PixelToDb(int y, int height);  // whole decibels
int PixelToFreq(int x, int width);  // 20..20000 Hz

// Compressor ratio index as dragged on the limiter curve: above 11 only values ending in 1 or 6.
int SnapRatioIndex(int a);
int RoundRatioIndex(int a);

double Log10(double x);
