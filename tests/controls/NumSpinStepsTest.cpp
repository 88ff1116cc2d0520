/*
 * Checks the rules that turn one arrow or button step on a numeric field into a new value and
 * three flags: whether the field is set, whether the change is reported and whether a delay step
 * is announced. Tables feed a start value, limits and a direction straight into the step
 * functions. Two walks go further: one climbs the frequency grid and steps back down from each
 * point, the other steps from every delay index and compares the text the field would show before
 * and after.
 */
#include <gtest/gtest.h>

#include "controls/rules/NumSpinSteps.h"
#include "model/DelaySteps.h"
#include "model/Tables.h"

namespace {

TEST(NumSpinStepsTest, RatioSteps)
{
    struct Case {
        int from;
        int delta;
        int min;
        int max;
        int to;
    };
    // From 11 the ratio moves by five, up to 16 or down to 6, while 10 goes to 11. The size of
    // delta does not multiply the step: 5 with delta 3 gives 6, not 8, and delta 0 leaves 5 where
    // it is.
    const Case kCases[] = {
        {10, 1, 1, 191, 11},   {11, 1, 1, 191, 16}, {16, -1, 1, 191, 11}, {11, -1, 1, 191, 6},
        {2, -1, 1, 191, 1},    {1, -1, 1, 191, 1},  {1, -1, 0, 191, 0},   {186, 1, 1, 191, 191},
        {191, 1, 1, 191, 191}, {5, 0, 1, 191, 5},   {5, 3, 1, 191, 6},
    };
    for (const Case& c : kCases) {
        const NumSpinStep s = NumSpinArrowStep(kSpinStepRatio, NEM_RATIO, c.from, c.min, c.max, c.delta, false);
        EXPECT_EQ(s.value, c.to) << c.from << " " << c.delta;
        // The flags do not depend on movement: 191 stepped up stays 191 and is still set and
        // reported.
        EXPECT_TRUE(s.setBuddy && s.report && !s.announceDelayStep);
    }
}

TEST(NumSpinStepsTest, FrequencyGridSteps)
{
    struct Case {
        int stepMode;
        int from;
        int delta;
        int to;
    };
    // Three step modes lead to the same grid, whose gaps widen with frequency: 20 goes to 21, 1000
    // to 1030 and 19585 to 20000.
    const Case kCases[] = {
        {NEM_INTEGER, 20, 1, 21},  {NEM_HZ, 1000, 1, 1030},   {NEM_HZ, 1000, -1, 972},
        {NEM_INTEGER, 20, -1, 20}, {NEM_INTEGER, 22, -1, 21}, {NEM_INTEGER, 24, -1, 23},
        {NEM_INTEGER, 25, 1, 26},  // each shown hertz near 20 Hz
        {NEM_HZ, 1015, 1, 1030},   {NEM_HZ, 1015, -1, 1000},  // a typed value between grid points
        {NEM_HZ, 19585, 1, 20000}, {NEM_HZ, 20000, 1, 20000}, {NEM_HZ_TO_20K, 20000, -1, 19585},
    };
    for (const Case& c : kCases) {
        const NumSpinStep s = NumSpinArrowStep(c.stepMode, NEM_HZ, c.from, 20, 20000, c.delta, false);
        EXPECT_EQ(s.value, c.to) << c.from << " " << c.delta;
        EXPECT_TRUE(s.setBuddy && s.report && !s.announceDelayStep);
    }
    // Up and down walk the same shown frequencies.
    int f = 20;
    // Starts at one because 20 itself is a point of the grid and the loop counts just the points
    // it climbs to.
    int count = 1;
    while (f < 20000) {
        const int up = StepFreqGrid(f, 1, 20, 20000);
        // ASSERT leaves the test at once; with EXPECT, a step that failed to rise would keep the
        // loop on the same frequency forever.
        ASSERT_GT(up, f);
        EXPECT_EQ(StepFreqGrid(up, -1, 20, 20000), f) << up;
        f = up;
        ++count;
    }
    EXPECT_EQ(count, 236);  // the grid's distinct whole-hertz frequencies from 20 Hz
    // The field's limits bound a grid step too, even when they are narrower than the usual 20 to
    // 20000.
    EXPECT_EQ(StepFreqGrid(500, 1, 20, 510), 510);
    EXPECT_EQ(StepFreqGrid(500, -1, 490, 20000), 490);
}

TEST(NumSpinStepsTest, PlainStepsStartFromTheFieldsValue)
{
    // The page set the field to 500 directly; the step starts there.
    EXPECT_EQ(NumSpinArrowStep(0, NEM_DB, 500, 0, 600, 1, false).value, 501);
    EXPECT_EQ(NumSpinArrowStep(0, NEM_DB, 600, 0, 600, 1, false).value, 600);
    EXPECT_EQ(NumSpinArrowStep(0, NEM_DB, 0, 0, 600, -1, false).value, 0);
    // The millisecond delay field with 3 typed (read first as 144) steps to 145.
    const NumSpinStep ms = NumSpinArrowStep(kSpinStepDelay, NEM_DELAY_MS, 144, 0, 259, 1, false);
    EXPECT_EQ(ms.value, 145);
    EXPECT_TRUE(ms.setBuddy && ms.report && ms.announceDelayStep);
}

TEST(NumSpinStepsTest, WhatEachStepReports)
{
    struct Case {
        const char* what;
        bool button;
        int stepMode;
        NumEditMode buddy;
        int max;
        int from;
        int delta;
        bool held;
        NumSpinStep result;
    };
    const int kDelay = kSpinStepDelay;
    // A single key press on a delay may skip indexes: 1 goes to 3 in centimetres and to 4 in
    // inches. A held arrow moves one index, to 2, and is not reported. Buttons keep the special
    // step for delays but not for ratios or frequencies: 11 gives 12 where an arrow gives 16.
    const Case kCases[] = {
        {"key on a level", false, 0, NEM_DB, 600, 10, 1, false, {11, true, true, false}},
        {"held arrow on a level", false, 0, NEM_DB, 600, 10, 1, true, {11, true, false, false}},
        {"key at max still reports", false, 0, NEM_DB, 600, 600, 1, false, {600, true, true, false}},
        {"centimetre key", false, kDelay, NEM_DELAY_CM, 259, 1, 1, false, {3, true, true, true}},
        {"inch key", false, kDelay, NEM_DELAY_INCH, 259, 1, 1, false, {4, true, true, true}},
        {"held arrow on a centimetre delay", false, kDelay, NEM_DELAY_CM, 259, 1, 1, true, {2, true, false, false}},
        {"delay spin on another mode", false, kDelay, NEM_DB, 259, 5, 1, false, {6, false, true, true}},
        {"button on a centimetre delay", true, kDelay, NEM_DELAY_CM, 259, 1, 1, false, {3, true, true, true}},
        {"button on a millisecond delay", true, kDelay, NEM_DELAY_MS, 259, 1, -1, false, {0, true, true, true}},
        {"button at the end", true, kDelay, NEM_DELAY_MS, 259, 259, 1, false, {259, true, true, true}},
        {"button on a ratio is plain", true, kSpinStepRatio, NEM_RATIO, 191, 11, 1, false, {12, true, true, false}},
        {"button on a frequency is plain", true, NEM_HZ, NEM_HZ, 20000, 1000, 1, false, {1001, true, true, false}},
        {"button while the spin is held", true, kDelay, NEM_DELAY_CM, 259, 1, 1, true, {2, false, false, false}},
    };
    for (const Case& c : kCases) {
        const NumSpinStep s = c.button ? NumSpinButtonStep(c.stepMode, c.buddy, c.from, 0, c.max, c.delta, c.held)
                                       : NumSpinArrowStep(c.stepMode, c.buddy, c.from, 0, c.max, c.delta, c.held);
        EXPECT_EQ(s.value, c.result.value) << c.what;
        EXPECT_EQ(s.setBuddy, c.result.setBuddy) << c.what;
        EXPECT_EQ(s.report, c.result.report) << c.what;
        EXPECT_EQ(s.announceDelayStep, c.result.announceDelayStep) << c.what;
    }
}

// Every centimetre and inch step of a delay field changes its text by exactly one unit, or stays at
// an end of the range.
TEST(NumSpinStepsTest, DistanceStepsChangeTheShownTextByOneUnit)
{
    for (NumEditMode mode : {NEM_DELAY_CM, NEM_DELAY_INCH}) {
        NumField f;
        f.mode = mode;
        f.min = 0;
        f.max = kDelayMaxIndex;
        for (int v = 0; v <= kDelayMaxIndex; ++v) {
            f.value = v;
            // stoi takes the leading number and ignores a unit behind it. Text that does not start
            // with a number would throw and fail the test.
            const int shown = std::stoi(NumEditDisplay(f, false).text);
            for (int delta : {1, -1}) {
                for (bool button : {false, true}) {
                    const int max = kDelayMaxIndex;
                    const NumSpinStep s = button ? NumSpinButtonStep(kSpinStepDelay, mode, v, 0, max, delta, false)
                                                 : NumSpinArrowStep(kSpinStepDelay, mode, v, 0, max, delta, false);
                    NumField after = f;
                    after.value = s.value;
                    const int next = std::stoi(NumEditDisplay(after, false).text);
                    // The end meant is the one in the direction of the step, so a step up that
                    // lands on 0 does not count as being at an end.
                    const bool atEnd = s.value == (delta > 0 ? kDelayMaxIndex : 0);
                    // Neighbouring indexes can show the same whole number, so unchanged text means
                    // the step was too short, unless the range ended first.
                    if (next == shown) {
                        EXPECT_TRUE(atEnd) << mode << " " << v << " " << delta;
                    } else {
                        EXPECT_EQ(next, shown + delta) << mode << " " << v << " " << delta;
                    }
                }
            }
        }
    }
}

}  // namespace
