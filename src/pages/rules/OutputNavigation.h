#pragma once
// The output page's keyboard ring, without windows: the field that Left, Right (and Tab) and
// Enter reach from a field, given which fields are shown, and what the move lights in the band
// table and the graph. Right goes master volume -> shown delay fields -> band frequencies, Qs and
// gains -> high-pass -> low-pass -> enabled strips -> master volume; Enter walks the band table
// by column (frequency, Q, gain, then the next band). Fields that are not shown (hidden delay
// positions, bands 9 and 10 on outputs 5 and 6, Q and frequency fields in GEQ mode, a shelf
// band's Q) are skipped. The page focuses what these return.

#include <functional>
#include <span>

#include "pages/rules/BandLayout.h"

namespace OutputNavigation {

constexpr int kMasterField = 2572;
constexpr int kFirstDelayField = 6000;
constexpr int kDelayFieldCount = 15;
constexpr int kFrequencyField = 5200;  // + band
constexpr int kQField = 4500;  // + band
constexpr int kGainField = 5000;  // + band
constexpr int kBandCount = 10;
constexpr int kHighPassField = 1004;
constexpr int kLowPassField = 1005;
constexpr int kStripCount = 6;

// A stop of the ring: a page field's id, or StripStop(n) for strip n's level field (the six strips'
// fields share one id).
constexpr int StripStop(int strip)
{
    return -1 - strip;
}
constexpr bool IsStripStop(int stop)
{
    return stop <= StripStop(0) && stop >= StripStop(kStripCount - 1);
}
constexpr int StripOfStop(int stop)
{
    return -1 - stop;
}

bool IsDelayField(int id);
// The band of a frequency, Q or gain field of bands 0..9; -1 for any other id.
int BandOfField(int id);

// The stops in Right order, the master volume field first; and Enter's order, the same with the
// band table by column.
std::span<const int> RightOrder();
std::span<const int> EnterOrder();

enum class Light {
    Keep,  // nothing changes
    Band,  // the band's label and the band in the graph
    HighPass,  // the graph's index 31
    LowPass,  // the graph's index 32
    Clear,  // no band label, no band field, no band in the graph
};

struct Move {
    bool moves = false;
    int to = 0;  // the stop reached
    Light light = Light::Keep;
    int band = -1;  // Light::Band
};

using IsShown = std::function<bool(int stop)>;

// From a stop that is not in the ring nothing moves; nor when no other stop is shown.
Move Right(int from, const IsShown& shown);
Move Left(int from, const IsShown& shown);
Move Enter(int from, const IsShown& shown);
// The field the page takes when the focus is in none of its fields: the first shown delay field,
// else the first shown band field.
Move First(const IsShown& shown);

}  // namespace OutputNavigation
