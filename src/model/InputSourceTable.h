#pragma once
// Which of the seven input sources may be chosen for the selected input and input mode, and which
// one is chosen.

#include <cstdint>

#include "model/TextPair.h"

constexpr int kInputSourceCount = 7;  // 0 S/PDIF, 1 Hi.Level, 2 Phone, 3..5 AUX1..AUX3, 6 OFF
constexpr int kInputSourceOff = 6;
constexpr int kSourceMenuFirstId = 174;  // items of source menu 173, one per source

// The source menu's texts, by source.
extern const TextPair kInputSourceTexts[kInputSourceCount];

struct InputSourceTable {
    int current;  // the chosen source 0..5, or 6 for none
    int allowed[kInputSourceCount];  // 1 when the source may be chosen now
    int mode0[6][kInputSourceCount];  // per selected input, input mode 0
    int mode1[5][kInputSourceCount];  // inputs 0..4, input mode 1
    int mode2[4][kInputSourceCount];  // inputs 0..3, input mode 2

    // current := none, the three matrices filled, allowed := row 0 of mode 0.
    void Reset();
    // allowed := the row of the mode's matrix (a mode or row the matrices lack leaves allowed as it
    // is); then false, with current := none, when the current source is not allowed.
    bool SelectRow(int row, int mode);
    // current := the source of an input-source setting byte (g_InputSource): 0..5 as they are,
    // 255 (OFF) and any code that is no source as none.
    void SetCurrentFromSetting(int inputSource);
};

extern InputSourceTable g_InputSources;
