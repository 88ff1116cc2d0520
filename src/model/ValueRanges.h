#pragma once
// The ranges of the parameter codes that the numeric fields edit. A code from the device or a file
// outside its range is kept as it came and clamped where it is shown.

#include <algorithm>

#include "model/DelaySteps.h"

struct ValueRange {
    int min;
    int max;
    constexpr int Clamp(int value) const { return std::clamp(value, min, max); }
};

inline constexpr ValueRange kLevelRange{0, 600};  // dB = code x 0.1 - 60
inline constexpr ValueRange kDelayRange{0, kDelayMaxIndex};  // samples at 48 kHz
inline constexpr ValueRange kLimThresholdRange{0, 420};  // dBu = code x 0.1 - 30
inline constexpr ValueRange kAttackRange{0, 206};
inline constexpr ValueRange kReleaseRange{0, 4950};  // milliseconds - 50
inline constexpr ValueRange kGateRange{0, 100};  // dBu = code - 120, 0 = off
inline constexpr ValueRange kFrequencyRange{20, 20000};  // Hz
inline constexpr ValueRange kGainCodeRange{80, 320};  // dB = code x 0.1 - 20
