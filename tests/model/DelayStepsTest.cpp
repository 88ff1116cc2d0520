#include <gtest/gtest.h>

#include <cmath>

#include "model/DataDefine.h"
#include "model/DelaySteps.h"
#include "model/ModelState.h"

namespace {

class DelayStepsTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
};

TEST_F(DelayStepsTest, RoundingJudgesTheFirstDroppedDigit)
{
    struct Case {
        double x;
        int n;
        double rounded;
    };
    const Case kCases[] = {{0.0625, 3, 0.063}, {86.5, 0, 87},  {86.49, 0, 86},    {186.7016, 0, 187}, {34.6, 0, 35},
                           {0.72, 0, 1},       {0.4999, 0, 0}, {5.396, 3, 5.396}, {2.5, -2, 3}};
    for (const Case& c : kCases) EXPECT_DOUBLE_EQ(RoundToDecimals(c.x, c.n), c.rounded) << c.x << "/" << c.n;
}

TEST_F(DelayStepsTest, ShownDistances)
{
    struct Case {
        int index;
        int cm;
        int inch;
    };
    const Case kCases[] = {
        {0, 0, 0},      {1, 1, 0},      {2, 1, 1}, {48, 35, 14}, {120, 87, 34},  // 2.5 ms is exactly 86.5 cm
        {258, 186, 73}, {259, 187, 74},  // the largest delay shows 5.396 ms, its inches at 346.4 m/s
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(ShownDelayCm(c.index), c.cm) << c.index;
        EXPECT_EQ(ShownDelayInch(c.index), c.inch) << c.index;
    }
}

TEST_F(DelayStepsTest, StepEnds)
{
    struct Case {
        int index;
        int step;
        int cm;
        int inch;
    };
    const Case kCases[] = {
        {0, -1, 0, 0},       {259, 1, 259, 259}, {960, 1, 960, 960},
        {960, -1, 259, 259}, {1, 1, 3, 4},  // 2 still shows 1 cm; 1 inch fits index 4 best
        {300, -1, 259, 259}, {300, 1, 259, 259}, {-4, -1, 0, 0},
        {-4, 1, 1, 4},       {5, 0, 5, 5},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(StepDelayCm(c.index, c.step), c.cm) << c.index << " " << c.step;
        EXPECT_EQ(StepDelayInch(c.index, c.step), c.inch) << c.index << " " << c.step;
    }
}

TEST_F(DelayStepsTest, TheTieAt86AndAHalfCentimetresIsShownAndSteppedAlike)
{
    EXPECT_EQ(StepDelayCm(119, 1), 120);  // 86 -> 87
    EXPECT_EQ(StepDelayCm(121, -1), 119);  // 87 -> 86: 120 shows 87 as well
    EXPECT_EQ(StepDelayCm(120, -1), 119);
    EXPECT_EQ(StepDelayCm(120, 1), 122);
}

TEST_F(DelayStepsTest, InchStepsLandWhereTheNewWholeInchFitsBest)
{
    struct Case {
        int index;
        int step;
        int result;
    };
    const Case kCases[] = {{0, 1, 4}, {2, 1, 7}, {2, -1, 0}, {4, 1, 7}, {7, -1, 4}, {1, -1, 0}, {258, 1, 259}};
    for (const Case& c : kCases) EXPECT_EQ(StepDelayInch(c.index, c.step), c.result) << c.index << " " << c.step;
}

// From every index both ways: the search finds the first index showing another whole inch; unless it
// ran to an end of the range, the step lands on the index whose time is nearest to that inch value
// at 346.4 m/s.
TEST_F(DelayStepsTest, EveryInchStepFollowsTheNearestTimeRule)
{
    for (int index = 0; index <= kDelayMaxIndex; ++index) {
        for (int step : {1, -1}) {
            int n = index + step;
            while (n > 0 && n < kDelayMaxIndex && ShownDelayInch(n) == ShownDelayInch(index)) n += step;
            int expected = n <= 0 ? 0 : kDelayMaxIndex;
            if (n > 0 && n < kDelayMaxIndex) {
                const double ms = ShownDelayInch(n) / 39.3696 * 1000 / 346.4;
                for (int k = 0; k <= kDelayMaxIndex; ++k) {
                    if (std::fabs(k / 48.0 - ms) < std::fabs(expected / 48.0 - ms)) expected = k;
                }
            }
            EXPECT_EQ(StepDelayInch(index, step), expected) << index << " " << step;
        }
    }
}

// From every index, in both directions and both units, a step changes the shown distance by exactly
// one unit, or goes to the end of the range; a centimetre step lands on the first index that shows
// the new value.
TEST_F(DelayStepsTest, EveryStepChangesTheShownUnitByOne)
{
    struct Unit {
        const char* name;
        int (*step)(int, int);
        int (*shown)(int);
    };
    const Unit kUnits[] = {{"cm", StepDelayCm, ShownDelayCm}, {"inch", StepDelayInch, ShownDelayInch}};
    for (const Unit& u : kUnits) {
        for (int index = 0; index <= kDelayMaxIndex; ++index) {
            for (int step : {1, -1}) {
                const int result = u.step(index, step);
                ASSERT_GE(result, 0);
                ASSERT_LE(result, kDelayMaxIndex);
                const int end = step > 0 ? kDelayMaxIndex : 0;
                if (u.shown(end) == u.shown(index)) {  // nothing further shows another value
                    EXPECT_EQ(result, end) << u.name << " " << index << " " << step;
                    continue;
                }
                EXPECT_EQ(u.shown(result), u.shown(index) + step) << u.name << " " << index << " " << step;
                if (u.step == StepDelayInch) continue;
                for (int k = index + step; k != result; k += step) {
                    EXPECT_EQ(u.shown(k), u.shown(index)) << u.name << " " << index << " " << step << " at " << k;
                }
            }
        }
    }
}

}  // namespace
