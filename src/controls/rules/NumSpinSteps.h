#pragma once
// How a numeric spin steps its field. A step always starts from the field's current value (the
// caller reads it, pending typed text included, just before the step).

#include "controls/rules/NumEditModes.h"

// Stepping modes of a spin, read from its buddy's mode when the range is set.
constexpr int kSpinStepRatio = NEM_RATIO;
constexpr int kSpinStepDelay = NEM_DELAY_INCH;  // the delay spins; the buddy's mode picks the unit

// Compressor ratio codes: 1..11 in steps of 1 (1:1 .. 2.0:1), above 11 in steps of 5 (0.5:1).
int StepRatio(int value, int delta);

// The next frequency of the grid, as the field shows it (whole hertz), above (delta > 0) or below
// (delta < 0) the value, within [min, max]. Near 20 Hz several grid points show the same whole
// hertz: each shown frequency is one step.
int StepFreqGrid(int value, int delta, int min, int max);

struct NumSpinStep {
    int value = 0;  // the spin's new position
    bool setBuddy = false;  // the buddy takes the value (and shows it)
    bool report = false;  // WM_COMMAND to the parent
    bool announceDelayStep = false;  // WM_DELAY_SPIN_STEP(spin id, delta) posted after the report
};

// A step of the spin's arrows or of the Up and Down keys. mouseHeld: a mouse button is held on the
// spin, whose timer reports instead.
NumSpinStep NumSpinArrowStep(int stepMode, NumEditMode buddyMode, int value, int min, int max, int delta,
                             bool mouseHeld);

// A step from the step button over a delay field: plain ±delta, or the distance step in
// centimetres or inches; it reports even when the value did not move.
NumSpinStep NumSpinButtonStep(int stepMode, NumEditMode buddyMode, int value, int min, int max, int delta,
                              bool mouseHeld);
