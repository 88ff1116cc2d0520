#pragma once
// Output delays are counted in samples at 48 kHz and shown as time or as distance. The distance
// steps move a delay by one shown centimetre or inch.

constexpr double g_DelayStepMs = 1.0 / 48;  // one sample at 48 kHz
constexpr int kDelayMaxIndex = 259;
constexpr int kDelay20msIndex = 960;  // exactly 20 ms: accepted by the steps, never shown
constexpr double kDelayMaxShownMs = 5.396;  // the time shown for the largest delay
constexpr int kAirTemperatureC = 25;
constexpr double kSpeedOfSound = 331 + 0.6 * kAirTemperatureC;  // m/s, centimetres and most inches
constexpr double kSpeedOfSoundInchMax = 331.4 + 0.6 * kAirTemperatureC;  // m/s, inches of the largest delay
constexpr double kInchesPerMetre = 3.2808 * 12;

// Rounds x at decimal n, halves up, judged on the first dropped digit only: the rounding every
// delay field shows its value with.
double RoundToDecimals(double x, int n);

// The whole centimetres or inches a delay field shows for a delay index of 0..259.
int ShownDelayCm(int index);
int ShownDelayInch(int index);

// A delay index one shown unit away in the direction of step (+1 or -1), within 0..259. In
// centimetres it is the nearest index that shows the new value; in inches the index whose time best
// matches the new whole-inch value at 346.4 m/s. Stepping up from 960 stays at 960; from above 259
// stepping down gives 259.
int StepDelayCm(int index, int step);
int StepDelayInch(int index, int step);
