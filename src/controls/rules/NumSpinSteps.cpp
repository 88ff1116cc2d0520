/*
 * Works out where one step takes a spin and which follow-ups the caller owes: setting the buddy,
 * reporting, announcing a delay step. Both entry points compute a clamped step first and return it
 * at once while the mouse is held. Otherwise Finish fills in the flags and, for a delay spin,
 * redoes the step in the unit of the buddy. Nothing is stored between calls.
 */
#include "controls/rules/NumSpinSteps.h"

#include <algorithm>
#include <climits>

#include "model/DelaySteps.h"
#include "model/Tables.h"

namespace {

int Limit(long long v, int min, int max)
{
    // Applying min last makes it win when max lies below it, a case in which std::clamp is
    // undefined.
    return static_cast<int>(std::max<long long>(min, std::min<long long>(v, max)));
}

bool IsFrequencyStepMode(int stepMode)
{
    return stepMode == NEM_INTEGER || stepMode == NEM_HZ || stepMode == NEM_HZ_TO_20K;
}

// The delay step in the unit the buddy shows; false when the buddy shows no delay unit.
bool StepDelay(NumEditMode buddyMode, int value, int delta, int min, int max, int* result)
{
    switch (buddyMode) {
    case NEM_DELAY_MS: *result = Limit(static_cast<long long>(value) + delta, min, max); return true;
    case NEM_DELAY_CM: *result = Limit(StepDelayCm(value, delta), min, max); return true;
    case NEM_DELAY_INCH: *result = Limit(StepDelayInch(value, delta), min, max); return true;
    default: return false;
    }
}

NumSpinStep Finish(int stepMode, NumEditMode buddyMode, int value, int stepped, int min, int max, int delta)
{
    if (stepMode != kSpinStepDelay) return {stepped, true, true, false};
    // Starts again from value, since stepped already contains the plain delta. When the buddy
    // shows no delay unit, the spin takes stepped and the buddy is left alone, but the step is
    // still reported and announced.
    int result = value;
    const bool set = StepDelay(buddyMode, value, delta, min, max, &result);
    return {set ? result : stepped, set, true, true};
}

}  // namespace

int StepRatio(int value, int delta)
{
    const long long v = value;
    // Going up, 10 gives 11 and 11 gives 16.
    if (delta >= 1) return Limit(v <= 10 ? v + 1 : v + 5, INT_MIN, INT_MAX);
    if (delta < 0) return Limit(v >= 1 && v <= 10 ? v - 1 : v - 5, INT_MIN, INT_MAX);
    return value;
}

int StepFreqGrid(int value, int delta, int min, int max)
{
    if (delta > 0) {
        for (double f : g_FreqPoints) {
            const int shown = static_cast<int>(f);
            // Relies on the grid ascending: the first point whose whole hertz exceeds value is the
            // nearest one above, even when value lies between points.
            if (shown > value) return Limit(shown, min, max);
        }
        return max;
    }
    if (delta < 0) {
        for (auto it = g_FreqPoints.rbegin(); it != g_FreqPoints.rend(); ++it) {
            const int shown = static_cast<int>(*it);
            if (shown < value) return Limit(shown, min, max);
        }
        return min;
    }
    return Limit(value, min, max);
}

NumSpinStep NumSpinArrowStep(int stepMode, NumEditMode buddyMode, int value, int min, int max, int delta,
                             bool mouseHeld)
{
    int stepped = 0;
    if (stepMode == kSpinStepRatio) {
        stepped = Limit(StepRatio(value, delta), min, max);
    } else if (IsFrequencyStepMode(stepMode)) {
        stepped = StepFreqGrid(value, delta, min, max);
    } else {
        stepped = Limit(static_cast<long long>(value) + delta, min, max);
    }
    // A held spin steps like a plain one; its timer reports.
    if (mouseHeld) return {stepped, true, false, false};
    return Finish(stepMode, buddyMode, value, stepped, min, max, delta);
}

NumSpinStep NumSpinButtonStep(int stepMode, NumEditMode buddyMode, int value, int min, int max, int delta,
                              bool mouseHeld)
{
    const int stepped = Limit(static_cast<long long>(value) + delta, min, max);
    // Unlike a held arrow step, this one leaves the buddy unset as well.
    if (mouseHeld) return {stepped, false, false, false};
    return Finish(stepMode, buddyMode, value, stepped, min, max, delta);
}
