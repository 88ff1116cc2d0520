/*
 * Checks what a number field does with its value: showing it as text, reading text back, and
 * rewording OFF and unit texts after a language switch. The set-ups at the top are constants, and
 * the checks take copies of them through At, so no field state passes from one test to the next.
 * Tables of worked cases come first, followed by sweeps over kPageFields and kEveryMode for round
 * trips, ranges and typos. The last test compares two runs of ReadAll, the second under a
 * process-wide comma locale that CommaLocale undoes when it leaves scope.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "controls/rules/NumEditModes.h"
#include "model/DelaySteps.h"

namespace {

// Builds a set-up that starts at its minimum. The decibel modes show value × step − offset, so 320
// with step 0.1 and offset 20 is 12.0; modes with a scale of their own, such as the delays, leave
// both at 0.
NumField Field(NumEditMode mode, int min, int max, double step = 0, double offset = 0, const char* unit = "")
{
    NumField f;
    f.mode = mode;
    f.min = min;
    f.max = max;
    f.value = min;
    f.step = step;
    f.offset = offset;
    f.unit = unit;
    return f;
}

// Works on a copy, so the shared constants stay as they are. The value is not limited to min and
// max, which lets the edge cases ask for 130 in a range that ends at 120.
NumField At(NumField f, int value)
{
    f.value = value;
    return f;
}

// Keeps only the text; tests that need hasText or the limited value call NumEditDisplay
// themselves.
std::string Shown(const NumField& f, int value, bool chinese = false)
{
    return NumEditDisplay(At(f, value), chinese).text;
}

// One step is 1/48 ms: 48 shows 1.000 and the last index shows 259 / 48 = 5.396.
const NumField kDelayMs = Field(NEM_DELAY_MS, 0, 259);
// The same steps as a distance: 48 is 1 ms, or 34.64 cm at 346.4 m/s, and shows 35. A step is
// about 0.72 cm, so neighbours such as 48 and 49 can share a text.
const NumField kDelayCm = Field(NEM_DELAY_CM, 0, 259);
// A step is about 0.28 inch, so roughly 3.5 values fall on one whole inch.
const NumField kDelayInch = Field(NEM_DELAY_INCH, 0, 259);
// Value × 0.1 − 20 dB: 80 is -12.0, 200 is 0.0 and 320 is 12.0.
const NumField kBandGain = Field(NEM_DB, 80, 320, 0.1, 20);
// This scale runs backwards: 0 is the highest Q, 28.85, and 295 the lowest, 0.404. A committed
// number above the scale therefore ends at min and one below it at max.
const NumField kBandQ = Field(NEM_Q, 0, 295);
const NumField kBandFreq = Field(NEM_INTEGER, 20, 20000);
// The bottom value is OFF rather than -60 dB; above it 1 is -59 dB, 60 is 0 dB and 66 is 6 dB.
const NumField kMaster = Field(NEM_DB_OFF_AT_MIN, 0, 66, 1, 60);
// Tenths of a decibel: 1 is -59.9, 300 is -30.0 and 600 is 0.0, with 0 shown as OFF.
const NumField kLevel = Field(NEM_DB_OFF_AT_ZERO, 0, 600, 0.1, 60);
// OFF sits at the top here: 420 would be 12.0 dBu by the scale but shows OFF, so reading OFF has
// to give the maximum, not 0.
const NumField kLimiter = Field(NEM_DBU_OFF_AT_MAX, 0, 420, 0.1, 30);
// The limiter's scale in volts: 300 is 0 dBu and shows 2.200Vpp; 0 is -30 dBu, a factor of about
// 0.0316, and shows 0.070Vpp.
const NumField kVpp = Field(NEM_VPP, 0, 420, 0.1, 30);
// Two scales in one: 0 to 6 are 0.3 to 0.9 ms in tenths, and from 7 on the value less 6 is whole
// milliseconds, so 206 is 200 ms. A text between them, such as 0.95, has no value of its own.
const NumField kAttack = Field(NEM_ATTACK_TIME, 0, 206);
// The ratio is (value + 9) / 10 to one: 2 gives 1.1, 11 gives 2.0 and 191 gives 20.0. Value 1
// drops the decimal and shows 1:1.
const NumField kRatio = Field(NEM_RATIO, 1, 191);

// Every field set-up of the pages and dialogs.
struct PageField {
    // Goes into the failure messages, because several fields share a mode and the mode alone would
    // not tell them apart.
    const char* name;
    NumField field;
};
// The sweeps walk these from min to max, so the ranges decide what is covered; the port alone adds
// 65535 values. A new page field belongs here with the range, step, offset and unit it has on its
// page.
const PageField kPageFields[] = {
    {"delay ms", kDelayMs},
    {"delay cm", kDelayCm},
    {"delay inch", kDelayInch},
    {"band frequency", kBandFreq},
    {"band Q", kBandQ},
    {"band gain", kBandGain},
    {"crossover frequency", Field(NEM_HZ, 20, 20000)},
    {"master volume", kMaster},
    {"strip and input level", kLevel},
    {"strip share", Field(NEM_PERCENT, 0, 100, 1, 0)},
    {"mixer threshold", Field(NEM_DB_CLAMPED, 0, 120, 1, 120)},
    {"main-source attenuation", Field(NEM_DB_CLAMPED, 0, 120, 1, 120, "dB")},
    {"mixer release", Field(NEM_SCALED_INT, 2, 30, 1, 1, "s")},
    {"music group delay", Field(NEM_HUNDREDTHS, 0, 100, 0.01, 100, "s")},
    {"noise threshold", Field(NEM_DB_OFF_AT_ZERO, 0, 100, 1, 120, "dBu")},
    {"limiter threshold", kLimiter},
    {"limiter threshold in volts", kVpp},
    {"attack time", kAttack},
    {"release time", Field(NEM_INTEGER_UNIT, 50, 5000, 0, 0, "ms")},
    {"port", Field(NEM_SCALED_INT, 1, 65535, 1)},
    {"limiter level", Field(NEM_DBU, 0, 420, 0.1, 30)},
    {"compressor threshold", Field(NEM_DBU, 0, 360, 0.1, 30)},
    {"noise gate", Field(NEM_DB_OFF_AT_ZERO, 0, 100, 1, 120)},
    {"compressor ratio", kRatio},  // shown only: typing changes nothing
};

// Checks the text at the ends of the ranges and where the wording or the scale changes.
TEST(NumEditModesTest, DisplayOfEveryMode)
{
    struct Case {
        NumField field;
        int value;
        bool chinese;
        const char* text;
    };
    // Some end values show a round limit instead of themselves: with max 19000 the top of
    // NEM_HZ_TO_20K reads 20000Hz, and 10 and 2000 in NEM_HZ_20_TO_1K read 20Hz and 1000Hz.
    // NEM_CENTERED counts from half of max, so 40 of 100 at 0.5 is (40 − 50) × 0.5 = -5.0. In
    // NEM_LONG_TIME 100 steps give 1.0400, while the step from 9616 to 9617 adds 0.021. Balance is
    // the distance from 100, so 40 is 60% right.
    const Case kCases[] = {
        {kDelayMs, 259, false, "5.396"},
        {kDelayMs, 258, false, "5.375"},
        {kDelayMs, 3, false, "0.063"},
        {kDelayMs, 0, false, "0.000"},
        {Field(NEM_DELAY_MS, 0, 259, 0, 0, "u"), 48, false, "1.000MS"},
        {Field(NEM_DELAY_MS, 0, 259, 0, 0, "u"), 48, true, "1.000毫秒"},
        {kDelayCm, 48, false, "35"},
        {kDelayCm, 259, false, "187"},
        {kDelayCm, 120, false, "87"},
        {Field(NEM_DELAY_CM, 0, 259, 0, 0, "u"), 48, false, "35CM"},
        {Field(NEM_DELAY_CM, 0, 259, 0, 0, "u"), 48, true, "35厘米"},
        {kDelayInch, 48, false, "14"},
        {kDelayInch, 259, false, "74"},
        {Field(NEM_DELAY_INCH, 0, 259, 0, 0, "u"), 48, false, "14INCH"},
        {Field(NEM_DELAY_INCH, 0, 259, 0, 0, "u"), 48, true, "14英寸"},
        {Field(NEM_CENTERED, 0, 100, 0.5), 40, false, "-5.0"},
        {kBandFreq, 1000, false, "1000"},
        {kAttack, 0, false, "0.3ms"},
        {kAttack, 6, false, "0.9ms"},
        {kAttack, 7, false, "1ms"},
        {kAttack, 206, false, "200ms"},
        {Field(NEM_INTEGER_UNIT, 50, 5000, 0, 0, "ms"), 120, false, "120ms"},
        {Field(NEM_SCALED_2DP, 0, 295, 0.01), 10, false, "0.15"},
        {Field(NEM_HZ, 20, 20000), 1000, false, "1000Hz"},
        {Field(NEM_HZ_TO_20K, 20, 19000), 19000, false, "20000Hz"},
        {Field(NEM_HZ_TO_20K, 20, 19000), 500, false, "500Hz"},
        {kBandGain, 80, false, "-12.0"},
        {kBandGain, 200, false, "0.0"},
        {kBandGain, 320, false, "12.0"},
        {kBandQ, 0, false, "28.85"},
        {kBandQ, 295, false, "0.404"},
        {Field(NEM_TEMPERATURE, 0, 200), 75, false, "25C(77F)"},
        {Field(NEM_TEMPERATURE, 0, 200), 0, false, "-50C(-57F)"},
        {Field(NEM_PERCENT, 0, 100, 1), 55, false, "55%"},
        {Field(NEM_PERCENT, 0, 100, 1, 0, "L"), 55, false, "55%L"},
        {Field(NEM_HUNDREDTHS, 0, 100, 0.01, 100, "s"), 57, false, "0.57s"},
        {Field(NEM_INTEGER_CAPPED, 0, 10, 0, 0, "x"), 7, false, "7x"},
        {Field(NEM_LONG_TIME, 0, 20000), 0, false, "0.0000"},
        {Field(NEM_LONG_TIME, 0, 20000), 100, false, "1.0400"},
        {Field(NEM_LONG_TIME, 0, 20000), 9616, false, "100.000"},
        {Field(NEM_LONG_TIME, 0, 20000), 9617, false, "100.021"},
        {Field(NEM_TIME_CM, 0, 20000), 100, false, "72.744"},
        {Field(NEM_TIME_FEET, 0, 20000), 100, false, "2.387"},
        {Field(NEM_DELAY_MS_60, 0, 2880), 48, false, "1.000"},
        {Field(NEM_SCALED_INT, 2, 30, 1, 1, "s"), 2, false, "2s"},
        {Field(NEM_SCALED_INT, 1, 65535, 1), 8899, false, "8899"},
        {Field(NEM_TENTHS, 0, 100), 15, false, "1.5"},
        {Field(NEM_DOUBLE_INT, 0, 100), 7, false, "14"},
        {kLevel, 0, false, "OFF"},
        {kLevel, 0, true, "关闭"},
        {kLevel, 1, false, "-59.9dB"},
        {kLevel, 600, false, "0.0dB"},
        {Field(NEM_DB_OFF_AT_ZERO, 0, 100, 1, 120, "dBu"), 1, false, "-119dBu"},
        {Field(NEM_DB_OFF_AT_ZERO, 0, 100, 1, 120), 1, false, "-119.0dB"},
        {Field(NEM_DBU, 0, 420, 0.1, 30), 0, false, "-30.0dBu"},
        {Field(NEM_DBU, 0, 420, 0.1, 30), 420, false, "12.0dBu"},
        {kMaster, 0, false, "OFF"},
        {kMaster, 0, true, "关闭"},
        {kMaster, 60, false, "0dB"},
        {kMaster, 66, false, "6dB"},
        {Field(NEM_DB_CLAMPED, 0, 120, 1, 120), 0, false, "-120dBu"},
        {Field(NEM_DB_CLAMPED, 0, 120, 1, 120, "dB"), 120, false, "0dB"},
        {Field(NEM_INT_DB, 0, 10, 2), 3, false, "6dB"},
        {Field(NEM_HZ_20_TO_1K, 10, 2000), 10, false, "20Hz"},
        {Field(NEM_HZ_20_TO_1K, 10, 2000), 2000, false, "1000Hz"},
        {Field(NEM_HZ_20_TO_1K, 10, 2000), 500, false, "500Hz"},
        {Field(NEM_HZ_5K_TO_20K, 1, 9), 1, false, "5000Hz"},
        {Field(NEM_HZ_5K_TO_20K, 1, 9), 9, false, "20000Hz"},
        {kLimiter, 0, false, "-30.0dBu"},
        {kLimiter, 420, false, "OFF"},
        {kLimiter, 420, true, "关闭"},
        {Field(NEM_BALANCE, 0, 200), 40, false, "R_60%"},
        {Field(NEM_BALANCE, 0, 200), 100, true, "OFF"},
        {Field(NEM_BALANCE, 0, 200), 150, false, "L_50%"},
        {Field(NEM_BALANCE, 0, 120), 150, false, ""},
        {kVpp, 420, false, "OFF"},
        {kVpp, 300, false, "2.200Vpp"},
        {kVpp, 0, false, "0.070Vpp"},
        {kRatio, 1, false, "1:1"},
        {kRatio, 2, false, "1.1:1"},
        {kRatio, 10, false, "1.9:1"},
        {kRatio, 11, false, "2.0:1"},
        {kRatio, 16, false, "2.5:1"},
        {kRatio, 191, false, "20.0:1"},
    };
    for (const Case& c : kCases) {
        const NumDisplay d = NumEditDisplay(At(c.field, c.value), c.chinese);
        // An empty text still counts as a text: balance 150 with a max of 120 has hasText set,
        // unlike an unknown mode.
        EXPECT_TRUE(d.hasText) << c.text;
        EXPECT_EQ(d.text, c.text) << "mode " << c.field.mode << " value " << c.value;
        // The value comes back unchanged in these cases, even for the balance value above its max.
        EXPECT_EQ(d.value, c.value) << c.text;
    }
}

TEST(NumEditModesTest, DisplayEdges)
{
    // 33 and -1 select no known mode, and hasText is how the caller learns that there is nothing
    // to show.
    EXPECT_FALSE(NumEditDisplay(Field(static_cast<NumEditMode>(33), 0, 10), false).hasText);
    EXPECT_FALSE(NumEditDisplay(Field(static_cast<NumEditMode>(-1), 0, 10), false).hasText);
    // Modes 26 and 32 keep the value they show limited to the range.
    EXPECT_EQ(NumEditDisplay(At(Field(NEM_DB_CLAMPED, 0, 120, 1, 120), 130), false).value, 120);
    // -5 is raised to min, just as 130 is lowered to max above.
    EXPECT_EQ(NumEditDisplay(At(kVpp, -5), false).value, 0);
    EXPECT_EQ(NumEditDisplay(At(kBandGain, 5), false).value, 5);  // the others show what they hold
    // The distance a delay field shows is the one the distance steps compare.
    for (int v = 0; v <= kDelayMaxIndex; ++v) {
        // Ties the display to the step functions: if the two rounded differently, a distance step
        // could end on a value whose shown number had not changed.
        EXPECT_EQ(Shown(kDelayCm, v), std::to_string(ShownDelayCm(v))) << v;
        EXPECT_EQ(Shown(kDelayInch, v), std::to_string(ShownDelayInch(v))) << v;
    }
}

// Selects the reading a case goes through: NumEditCommit, which also says what to do with the
// text, or NumEditPendingValue, which gives a value only.
enum class Rule { Commit, Pending };

// The worked examples of the reading rules. The millisecond delay reading rounds, so 0.104 (the
// text of 5) gives 5 on commit as well.
TEST(NumEditModesTest, ReadingExamples)
{
    using A = NumCommitAction;
    // A pending case checks value alone; its action and shown are fillers. In a commit case value
    // is the result whatever the action, and it equals start where nothing is read.
    struct Case {
        NumField field;
        int start;
        Rule rule;
        const char* text;
        A action;
        int value;
        // The text of the resulting value, or null where the case does not check it.
        const char* shown;
        // False stands for leaving the field without typing: the ratio case then gives None where
        // the typed one gives Rewrite.
        bool typed = true;
    };
    // In the delay, Q and frequency fields an out-of-range commit takes the nearest limit, while
    // pending text keeps the old value: 12 commits as 20 in the band frequency but leaves 1000
    // while pending, so the first digits of 1200 do not move it. In the band gain 5.55 is (5.55 +
    // 20) / 0.1 = 255.5 and gives 255. Yet 0.29 has to give 29, although 0.29 × 100 falls just
    // below 29 in a double, so plain truncation would fail there.
    const Case kCases[] = {
        {kDelayMs, 100, Rule::Commit, "-1", A::RewriteAndReport, 0, "0.000"},
        {kDelayMs, 100, Rule::Commit, "5.396", A::RewriteAndReport, 259, "5.396"},
        {kDelayMs, 100, Rule::Commit, "7", A::RewriteAndReport, 259, "5.396"},
        {kDelayMs, 100, Rule::Commit, "0.104", A::RewriteAndReport, 5, "0.104"},
        {kDelayMs, 100, Rule::Commit, "1", A::RewriteAndReport, 48, "1.000"},
        {kDelayMs, 100, Rule::Pending, "0.104", A::None, 5, nullptr},
        {kDelayMs, 100, Rule::Pending, "6", A::None, 100, nullptr},
        {kDelayMs, 100, Rule::Pending, "-0.5", A::None, 100, nullptr},
        {kDelayMs, 100, Rule::Pending, "5.396", A::None, 259, nullptr},
        {kDelayMs, 100, Rule::Pending, "3", A::None, 144, nullptr},
        {kDelayCm, 0, Rule::Commit, "1000", A::RewriteAndReport, 259, "187"},
        {kDelayCm, 0, Rule::Commit, "35", A::RewriteAndReport, 49, "35"},  // one centimetre is about 1.4 steps
        {kDelayCm, 0, Rule::Commit, "-3", A::RewriteAndReport, 0, "0"},
        {kDelayCm, 0, Rule::Pending, "187", A::None, 259, nullptr},  // the text of the largest delay
        {kDelayCm, 7, Rule::Pending, "188", A::None, 7, nullptr},
        {kDelayInch, 0, Rule::Commit, "74", A::RewriteAndReport, 259, "74"},
        {kDelayInch, 0, Rule::Commit, "14", A::RewriteAndReport, 49, "14"},  // the reading uses 346.4 m/s
        {kDelayInch, 0, Rule::Pending, "74", A::None, 259, nullptr},
        {kDelayInch, 7, Rule::Pending, "75", A::None, 7, nullptr},
        {kBandGain, 200, Rule::Commit, "-20", A::RewriteAndReport, 80, "-12.0"},
        {kBandGain, 200, Rule::Commit, "5.55", A::RewriteAndReport, 255, "5.5"},
        {kBandGain, 200, Rule::Commit, "-0.3", A::RewriteAndReport, 197, "-0.3"},
        {kBandGain, 200, Rule::Commit, "OFF", A::RewriteAndReport, 200, "0.0"},
        {kBandGain, 100, Rule::Pending, "99", A::None, 320, nullptr},  // the level modes always clamp
        {kMaster, 30, Rule::Commit, "OFF", A::RewriteAndReport, 0, "OFF"},
        {kMaster, 30, Rule::Commit, "关闭", A::RewriteAndReport, 0, "OFF"},
        {kMaster, 30, Rule::Commit, "-59", A::RewriteAndReport, 1, "-59dB"},
        {kLevel, 300, Rule::Commit, "OFF", A::RewriteAndReport, 0, "OFF"},
        {kLimiter, 0, Rule::Commit, "OFF", A::RewriteAndReport, 420, "OFF"},
        {Field(NEM_DBU, 0, 420, 0.1, 30), 0, Rule::Commit, "OFF", A::RewriteAndReport, 420, "12.0dBu"},
        {Field(NEM_DB_CLAMPED, 0, 120, 1, 120), 0, Rule::Commit, "OFF", A::RewriteAndReport, 120, "0dBu"},
        {kBandQ, 50, Rule::Commit, "100", A::RewriteAndReport, 0, "28.85"},
        {kBandQ, 50, Rule::Commit, "28.85", A::RewriteAndReport, 0, "28.85"},  // compared as shown, not 28.852
        {kBandQ, 50, Rule::Commit, "0.1", A::RewriteAndReport, 295, "0.404"},
        {kBandQ, 50, Rule::Pending, "100", A::None, 50, nullptr},
        {kBandQ, 50, Rule::Pending, "28.852", A::None, 0, nullptr},
        {kRatio, 5, Rule::Commit, "3", A::Rewrite, 5, "1.4:1"},  // no reading: the text shows the value again
        {kRatio, 5, Rule::Pending, "3", A::None, 5, nullptr},
        {kRatio, 5, Rule::Commit, "3", A::None, 5, nullptr, false},  // nothing typed: the text stays
        {Field(NEM_TEMPERATURE, 0, 200), 75, Rule::Commit, "3", A::Rewrite, 75, "25C(77F)"},
        {Field(NEM_BALANCE, 0, 200), 75, Rule::Commit, "3", A::Rewrite, 75, "R_25%"},
        {kVpp, 100, Rule::Pending, "2.2", A::None, 300, nullptr},  // read as the commit reads it
        {kVpp, 100, Rule::Commit, "2.2", A::RewriteAndReport, 300, "2.200Vpp"},
        {kVpp, 100, Rule::Commit, "0", A::RewriteAndReport, 0, "0.070Vpp"},
        {kVpp, 100, Rule::Commit, "-1", A::RewriteAndReport, 420, "OFF"},
        {kVpp, 100, Rule::Commit, "关闭", A::RewriteAndReport, 420, "OFF"},
        {kAttack, 3, Rule::Commit, "0.95", A::RewriteAndReport, 3, "0.6ms"},
        {kAttack, 3, Rule::Commit, "2.7", A::RewriteAndReport, 8, "2ms"},
        {kAttack, 3, Rule::Commit, "0.6", A::RewriteAndReport, 3, "0.6ms"},
        {kAttack, 3, Rule::Commit, "0", A::RewriteAndReport, 0, "0.3ms"},
        {kAttack, 3, Rule::Commit, "900", A::RewriteAndReport, 206, "200ms"},
        {kAttack, 3, Rule::Pending, "0.95", A::None, 3, nullptr},
        {kAttack, 3, Rule::Pending, "0.7", A::None, 4, nullptr},
        {kAttack, 3, Rule::Pending, "201", A::None, 3, nullptr},
        {kBandFreq, 1000, Rule::Commit, "12", A::RewriteAndReport, 20, "20"},
        {kBandFreq, 1000, Rule::Commit, "OFF", A::None, 1000, nullptr},
        {kBandFreq, 1000, Rule::Pending, "12", A::None, 1000, nullptr},
        {kBandFreq, 1000, Rule::Pending, "440", A::None, 440, nullptr},
        {Field(NEM_HZ_TO_20K, 20, 30000), 100, Rule::Commit, "20000Hz", A::RewriteAndReport, 30000, "20000Hz"},
        {Field(NEM_HZ_20_TO_1K, 10, 2000), 100, Rule::Pending, "20Hz", A::None, 10, nullptr},
        // The centred mode reads up to h × step, h = max / 2: with an odd max 101 shows 5.1 but 5.0
        // is the most that is taken.
        {Field(NEM_CENTERED, 0, 101, 0.1), 0, Rule::Commit, "5.1", A::RewriteAndReport, 100, "5.0"},
        {Field(NEM_CENTERED, 0, 101, 0.1), 0, Rule::Commit, "9", A::RewriteAndReport, 100, "5.0"},
        {Field(NEM_CENTERED, 0, 101, 0.1), 0, Rule::Commit, "5.0", A::RewriteAndReport, 100, "5.0"},
        {Field(NEM_CENTERED, 0, 101, 0.1), 0, Rule::Commit, "-9", A::RewriteAndReport, 0, "-5.0"},
        {Field(NEM_CENTERED, 0, 101, 0.1), 0, Rule::Commit, "-0.3", A::RewriteAndReport, 47, "-0.3"},
        {Field(NEM_CENTERED, 0, 101, 0.1), 0, Rule::Pending, "9", A::None, 0, nullptr},
        {Field(NEM_CENTERED, 0, 101, 0.1), 0, Rule::Pending, "5.1", A::None, 0, nullptr},
        {Field(NEM_CENTERED, 0, 101, 0.1), 0, Rule::Pending, "5.0", A::None, 100, nullptr},
        {Field(NEM_CENTERED, 0, 100, 0.1), 0, Rule::Commit, "9", A::RewriteAndReport, 100, "5.0"},
        {Field(NEM_CENTERED, 10, 101, 0.5), 50, Rule::Commit, "-99", A::RewriteAndReport, 10, "-20.0"},
        {Field(NEM_INTEGER_UNIT, 50, 5000, 0, 0, "ms"), 100, Rule::Pending, "9999", A::None, 5000, nullptr},
        {Field(NEM_SCALED_2DP, 0, 295, 0.01), 0, Rule::Commit, "0.15", A::RewriteAndReport, 10, "0.15"},
        {Field(NEM_SCALED_2DP, 0, 295, 0.01), 0, Rule::Pending, "4", A::None, 0, nullptr},
        {Field(NEM_PERCENT, 0, 100, 1), 0, Rule::Commit, "55%", A::RewriteAndReport, 55, "55%"},
        {Field(NEM_HUNDREDTHS, 0, 100, 0.01, 100, "s"), 0, Rule::Commit, "0.29", A::RewriteAndReport, 29, "0.29s"},
        {Field(NEM_HUNDREDTHS, 0, 100, 0.01, 100, "s"), 7, Rule::Pending, "1.5", A::None, 7, nullptr},
        {Field(NEM_TENTHS, 0, 100), 0, Rule::Commit, "0.7", A::RewriteAndReport, 7, "0.7"},
        {Field(NEM_INTEGER_CAPPED, 0, 10), 0, Rule::Commit, "70", A::RewriteAndReport, 10, "10"},
        {Field(NEM_DOUBLE_INT, 0, 100), 0, Rule::Commit, "14", A::RewriteAndReport, 7, "14"},
        {Field(NEM_DOUBLE_INT, 0, 100), 3, Rule::Pending, "300", A::None, 3, nullptr},
        {Field(NEM_LONG_TIME, 0, 20000), 0, Rule::Commit, "1.04", A::RewriteAndReport, 100, "1.0400"},
        {Field(NEM_LONG_TIME, 0, 20000), 0, Rule::Commit, "100.021", A::RewriteAndReport, 9617, "100.021"},
        {Field(NEM_LONG_TIME, 0, 20000), 0, Rule::Commit, "9000", A::RewriteAndReport, 20000, nullptr},
        {Field(NEM_TIME_CM, 0, 20000), 0, Rule::Commit, "72.744", A::RewriteAndReport, 100, "72.744"},
        {Field(NEM_TIME_FEET, 0, 20000), 0, Rule::Pending, "2.387", A::None, 100, nullptr},
        {Field(NEM_DELAY_MS_60, 0, 2880), 0, Rule::Pending, "50", A::None, 2400, nullptr},
        {Field(NEM_DELAY_MS_60, 0, 2000), 0, Rule::Pending, "50", A::None, 2000, nullptr},
        {Field(NEM_INT_DB, 0, 10, 2), 0, Rule::Commit, "6dB", A::RewriteAndReport, 3, "6dB"},
        {Field(static_cast<NumEditMode>(33), 0, 10), 4, Rule::Commit, "6", A::None, 4, nullptr},
    };
    for (const Case& c : kCases) {
        // The start is what a rejected text must leave behind: a pending 6 ms over 100 stays 100.
        const NumField f = At(c.field, c.start);
        if (c.rule == Rule::Pending) {
            EXPECT_EQ(NumEditPendingValue(f, c.text), c.value) << "mode " << f.mode << " text " << c.text;
            // Pending text has no action, so the commit checks below do not apply to it.
            continue;
        }
        const NumCommit r = NumEditCommit(f, c.text, c.typed);
        EXPECT_EQ(r.action, c.action) << "mode " << f.mode << " text " << c.text;
        EXPECT_EQ(r.value, c.value) << "mode " << f.mode << " text " << c.text;
        // Shows the rounding as the user sees it: 2.7 ms commits as value 8, which reads 2ms.
        if (c.shown) {
            EXPECT_EQ(Shown(f, r.value), c.shown) << "mode " << f.mode << " text " << c.text;
        }
    }
}

// Focus leaving a field that was not typed into: only the frequency modes read their text again,
// silently; an OFF text in modes 4, 8 and 9 is left alone.
TEST(NumEditModesTest, UntypedFocusLoss)
{
    using A = NumCommitAction;
    struct Case {
        NumField field;
        const char* text;
        A action;
        int value;
    };
    // The 12 in a field holding 440 shows that the silent reading still limits, here to 20. The
    // 20Hz and 20000Hz cases show that end texts read back as the values 10 and 9 and not as their
    // numbers, so leaving such a field changes nothing.
    const Case kCases[] = {
        {At(kBandFreq, 440), "440", A::Silent, 440},
        {At(kBandFreq, 440), "OFF", A::None, 440},
        {At(Field(NEM_HZ, 20, 20000), 440), "12", A::Silent, 20},
        {At(Field(NEM_HZ_20_TO_1K, 10, 2000), 10), "20Hz", A::Silent, 10},
        {At(Field(NEM_HZ_5K_TO_20K, 1, 9), 9), "20000Hz", A::Silent, 9},
        {At(kBandGain, 200), "5", A::None, 200},
        {At(kMaster, 10), "OFF", A::None, 10},
        {At(kDelayMs, 10), "1", A::None, 10},
    };
    for (const Case& c : kCases) {
        // With typed set, the 12 would be rewritten and reported, as the band frequency case in
        // ReadingExamples is.
        const NumCommit r = NumEditCommit(c.field, c.text, false);
        EXPECT_EQ(r.action, c.action) << "mode " << c.field.mode << " " << c.text;
        EXPECT_EQ(r.value, c.value) << "mode " << c.field.mode << " " << c.text;
    }
}

// After a switch the field still shows the old language. The function gets the new language and
// the old text, and returns the replacement or nothing.
TEST(NumEditModesTest, RelabelOffAfterALanguageSwitch)
{
    struct Case {
        NumField field;
        bool chinese;
        const char* text;
        // Null where no new text may come back, because the OFF is already right or the value is
        // not OFF.
        const char* relabelled;
    };
    // The delay cases get a text back whatever they hold, so kDelayInch returns 14 although
    // nothing in it changes. The level cases get one only when their OFF is in the wrong language.
    const Case kCases[] = {
        {At(kMaster, 0), true, "OFF", "关闭"},
        {At(kMaster, 0), false, "关闭", "OFF"},
        {At(kMaster, 0), true, "关闭", nullptr},
        {At(kMaster, 5), true, "-55dB", nullptr},
        {At(kLimiter, 420), true, "OFF", "关闭"},
        {At(Field(NEM_DELAY_CM, 0, 259, 0, 0, "u"), 48), true, "35CM", "35厘米"},
        {At(Field(NEM_DELAY_MS, 0, 259, 0, 0, "u"), 48), false, "1.000毫秒", "1.000MS"},
        {At(kDelayInch, 48), true, "14", "14"},
        {At(Field(NEM_BALANCE, 0, 200), 100), true, "OFF", nullptr},  // OFF in both languages
    };
    for (const Case& c : kCases) {
        const std::optional<std::string> r = NumEditRelabelOff(c.field, c.chinese, c.text);
        if (!c.relabelled) {
            EXPECT_FALSE(r.has_value()) << c.text;
        } else {
            // This has to end the test on failure, because dereferencing an empty optional on the
            // next line is undefined.
            ASSERT_TRUE(r.has_value()) << c.text;
            EXPECT_EQ(*r, c.relabelled);
        }
    }
}

// Every value of every page field: its text, committed (or read while pending) from another value,
// gives back a value showing the same text, and the value itself where no other value shows that text.
TEST(NumEditModesTest, ShownTextReadsBackAsItsValue)
{
    for (const PageField& s : kPageFields) {
        // A typed ratio leaves the value as it is, so its text cannot bring back another value.
        if (s.field.mode == NEM_RATIO) continue;
        for (bool chinese : {false, true}) {
            // Counts how many values share a text, separately for each language because OFF
            // differs. In the centimetre delay 48 and 49 both show 35, so either is accepted for
            // that text.
            std::map<std::string, int> count;
            for (int v = s.field.min; v <= s.field.max; ++v) ++count[Shown(s.field, v, chinese)];
            int failures = 0;
            // Gives up on a field after five or six wrong readings, so a broken scale does not
            // print thousands of failures for the port.
            for (int v = s.field.min; v <= s.field.max && failures < 5; ++v) {
                const std::string text = Shown(s.field, v, chinese);
                // Starts from a limit other than v, because a reading that did nothing would
                // otherwise leave v in place and pass. Master volume 0 starts at 66, and 1 to 66
                // start at 0.
                const int other = v == s.field.min ? s.field.max : s.field.min;
                const NumCommit c = NumEditCommit(At(s.field, other), text, true);
                const int pending = NumEditPendingValue(At(s.field, other), text);
                EXPECT_EQ(c.action, NumCommitAction::RewriteAndReport) << s.name << " " << text;
                // Both readings must accept a text the field itself wrote, though they differ on
                // out-of-range input.
                for (int read : {c.value, pending}) {
                    EXPECT_EQ(Shown(s.field, read, chinese), text) << s.name << " value " << v;
                    // A shared text cannot name one value, so the exact match is asked only where
                    // the text is unique.
                    if (count[text] == 1) {
                        EXPECT_EQ(read, v) << s.name << " text " << text;
                    }
                    // EXPECT does not tell the loop its result, so the same two conditions are
                    // worked out again for the count. A wrong action alone is not counted.
                    if (Shown(s.field, read, chinese) != text || (count[text] == 1 && read != v)) ++failures;
                }
            }
        }
    }
}

// Where a text stands for several values it is one of the distances, the low volts, or nothing else.
TEST(NumEditModesTest, OnlyDistancesAndLowVoltsShareATextOnThePages)
{
    for (const PageField& s : kPageFields) {
        std::map<std::string, int> count;
        for (int v = s.field.min; v <= s.field.max; ++v) ++count[Shown(s.field, v)];
        // Fewer texts than values means that at least two values share one. Both ends belong to
        // the range, hence the + 1: the centimetre delay has 260 values but only whole numbers
        // from 0 to 187 to show them.
        const bool shares = count.size() < static_cast<size_t>(s.field.max - s.field.min + 1);
        // This permits sharing without demanding it. In the volts, 0.1 dB at 0.070 is about
        // 0.0008, less than the last digit shown.
        const bool may = s.field.mode == NEM_DELAY_CM || s.field.mode == NEM_DELAY_INCH || s.field.mode == NEM_VPP;
        EXPECT_TRUE(!shares || may) << s.name;
    }
}

// Holds words that C number parsing accepts, numbers beyond a double, a hexadecimal, an integer
// too long for 64 bits, a decimal comma, and stray signs and blanks. Two kinds must stay apart:
// 1e400 is a number and goes to a limit, while inf is a word and leaves the value.
const char* const kGarbage[] = {"nan", "NAN", "inf",  "-inf", "1e400", "-1e400",     "1e-400",
                                "",    "OFF", "关闭", "-",    "5,5",   "0x7fffffff", "99999999999999999999",
                                "  ",  "e",   "..5",  "+-3"};

// Records results instead of checking them, so that two runs can be compared whole. The order is
// fixed, and an entry for a garbage text names its field and input, so a difference between runs
// can be traced.
std::vector<std::string> ReadAll()
{
    std::vector<std::string> out;
    for (const PageField& s : kPageFields) {
        // The middle start reveals a jump to either limit, which would go unseen from that limit
        // itself.
        for (int start : {s.field.min, (s.field.min + s.field.max) / 2, s.field.max}) {
            const NumField f = At(s.field, start);
            for (const char* text : kGarbage) {
                const NumCommit c = NumEditCommit(f, text, true);
                const int pending = NumEditPendingValue(f, text);
                out.push_back(std::string(s.name) + "|" + text + "|" + std::to_string(c.value) + "|" +
                              std::to_string(pending) + "|" + NumEditDisplay(At(f, c.value), false).text);
            }
            // Records the plain display as well, since a locale can change how a number is written
            // and not only how it is read.
            for (bool chinese : {false, true}) out.push_back(NumEditDisplay(f, chinese).text);
        }
    }
    return out;
}

TEST(NumEditModesTest, GarbageStaysInRange)
{
    for (const PageField& s : kPageFields) {
        // At the ends of the range a result one step too far is already outside it.
        for (int start : {s.field.min, s.field.max}) {
            const NumField f = At(s.field, start);
            for (const char* text : kGarbage) {
                // Untyped text matters too, because the frequency modes read theirs again when
                // focus leaves.
                for (bool typed : {true, false}) {
                    const int v = NumEditCommit(f, text, typed).value;
                    EXPECT_GE(v, f.min) << s.name << " " << text;
                    EXPECT_LE(v, f.max) << s.name << " " << text;
                }
                const int p = NumEditPendingValue(f, text);
                EXPECT_GE(p, f.min) << s.name << " " << text;
                EXPECT_LE(p, f.max) << s.name << " " << text;
            }
        }
    }
    // "5,5" is 5 whatever the locale, and no number leaves the value.
    EXPECT_EQ(NumEditCommit(At(kBandGain, 80), "5,5", true).value, 250);
    // Converting NaN to int is undefined in C++, so the word has to be rejected instead of being
    // carried through the scale.
    EXPECT_EQ(NumEditCommit(At(kBandGain, 80), "nan", true).value, 80);
    // Too large for a double but still a number, so the sign picks the limit: 320 upwards, 80
    // downwards.
    EXPECT_EQ(NumEditCommit(At(kBandGain, 80), "1e400", true).value, 320);
    EXPECT_EQ(NumEditCommit(At(kBandGain, 200), "-1e400", true).value, 80);
    // The word inf keeps 100, where the number 1e400 goes to the last step, 259.
    EXPECT_EQ(NumEditCommit(At(kDelayMs, 100), "inf", true).value, 100);
    EXPECT_EQ(NumEditCommit(At(kDelayMs, 100), "1e400", true).value, 259);
}

// One field of every mode, at a value that a reading of 0 would change.
const NumField kEveryMode[] = {
    At(kDelayMs, 100),
    At(kDelayCm, 100),
    At(kDelayInch, 100),
    At(Field(NEM_CENTERED, 0, 101, 0.1), 70),
    At(kBandFreq, 1000),
    At(kAttack, 20),
    At(Field(NEM_INTEGER_UNIT, 50, 5000, 0, 0, "ms"), 300),
    At(Field(NEM_SCALED_2DP, 0, 295, 0.01), 40),
    At(Field(NEM_HZ, 20, 20000), 80),
    At(Field(NEM_HZ_TO_20K, 20, 19000), 500),
    At(kBandGain, 230),
    At(kBandQ, 140),
    At(Field(NEM_TEMPERATURE, 0, 200), 75),
    At(Field(NEM_PERCENT, 0, 100, 1), 55),
    At(Field(NEM_HUNDREDTHS, 0, 100, 0.01, 100, "s"), 57),
    At(Field(NEM_INTEGER_CAPPED, 0, 100), 33),
    At(Field(NEM_LONG_TIME, 0, 20000), 9700),
    At(Field(NEM_TIME_CM, 0, 20000), 100),
    At(Field(NEM_TIME_FEET, 0, 20000), 100),
    At(Field(NEM_DELAY_MS_60, 0, 2880), 480),
    At(Field(NEM_SCALED_INT, 1, 65535, 1), 8899),
    At(Field(NEM_TENTHS, 0, 100), 15),
    At(Field(NEM_DOUBLE_INT, 0, 100), 7),
    At(kLevel, 300),
    At(Field(NEM_DBU, 0, 420, 0.1, 30), 200),
    At(kMaster, 20),  // -40 dB
    At(Field(NEM_DB_CLAMPED, 0, 120, 1, 120), 60),
    At(Field(NEM_INT_DB, 0, 10, 2), 3),
    At(Field(NEM_HZ_20_TO_1K, 10, 2000), 500),
    At(Field(NEM_HZ_5K_TO_20K, 1, 9), 5),
    At(kLimiter, 200),
    At(Field(NEM_BALANCE, 0, 200), 40),
    At(kVpp, 200),
    At(kRatio, 16),
};

// A typo is no value in any mode: text without a number at its start (after blanks and one sign),
// other than an OFF text the mode reads, keeps the value; a commit shows the value again and
// reports nothing, the pending text is ignored. A number at the start is read, whatever follows.
TEST(NumEditModesTest, TextWithoutANumberLeavesTheValue)
{
    // 0x1A begins with a digit and still counts as no number, so the reader must not take the 0
    // and ignore the rest. The text - 3 fails on the blank after the sign, e5 on the missing
    // digits before the exponent, and OFFx because an OFF text has to match whole.
    const char* const kNoNumber[] = {"",   "   ", "abc", "-",   "+",    "+-3",  "- 3", ".",    "..5",
                                     "Hz", "dB",  "e5",  "nan", "-inf", "0x1A", "x12", "\t\n", "OFFx"};
    // Counts entries, not distinct modes. A new mode needs a field in kEveryMode and a higher
    // number here.
    ASSERT_EQ(std::size(kEveryMode), 34u);
    for (const NumField& f : kEveryMode) {
        for (const char* text : kNoNumber) {
            const NumCommit c = NumEditCommit(f, text, true);
            EXPECT_EQ(c.action, NumCommitAction::Rewrite) << "mode " << f.mode << " text '" << text << "'";
            // A failed parse taken as 0 would show here: the master volume at 20 would become 60,
            // which is 0 dB.
            EXPECT_EQ(c.value, f.value) << "mode " << f.mode << " text '" << text << "'";
            // Without typing even the frequency modes do nothing, since their silent reading needs
            // a number.
            EXPECT_EQ(NumEditCommit(f, text, false).action, NumCommitAction::None) << "mode " << f.mode;
            EXPECT_EQ(NumEditCommit(f, text, false).value, f.value) << "mode " << f.mode;
            EXPECT_EQ(NumEditPendingValue(f, text), f.value) << "mode " << f.mode << " text '" << text << "'";
        }
        // The OFF texts: the level modes read them as a level; modes 4, 8 and 9 leave an English OFF
        // alone; in every other mode they are no number either.
        for (const char* off : {kOffTextEn, kOffTextCn}) {
            // In these modes OFF is a reading with a result of its own, and ReadingExamples has a
            // case for each of them.
            const bool readsOff = f.mode == NEM_DB || f.mode == NEM_DB_OFF_AT_ZERO || f.mode == NEM_DBU ||
                                  f.mode == NEM_DB_OFF_AT_MIN || f.mode == NEM_DB_CLAMPED ||
                                  f.mode == NEM_DBU_OFF_AT_MAX || f.mode == NEM_VPP;
            // Only the English text is left alone; the Chinese one typed into a frequency field is
            // replaced by the value like any typo.
            const bool leftAlone = std::string(off) == kOffTextEn &&
                                   (f.mode == NEM_INTEGER || f.mode == NEM_HZ || f.mode == NEM_HZ_TO_20K);
            if (readsOff) continue;
            const NumCommit c = NumEditCommit(f, off, true);
            EXPECT_EQ(c.action, leftAlone ? NumCommitAction::None : NumCommitAction::Rewrite)
                << "mode " << f.mode << " " << off;
            EXPECT_EQ(c.value, f.value) << "mode " << f.mode << " " << off;
            EXPECT_EQ(NumEditPendingValue(f, off), f.value) << "mode " << f.mode << " " << off;
        }
        // Whatever follows a number is ignored: "12abc" reads as 12 does.
        for (const char* number : {"12", "-3", " +0.5", "7"}) {
            // The tail starts with a letter that cannot extend a decimal number. A tail such as e5
            // would not do, because an exponent is read as part of the number.
            const std::string withTail = std::string(number) + "abc";
            // The plain text sets the expectation, so no result per mode has to be listed; 12 may
            // be limited, rounded or, for the ratio, not read.
            const NumCommit plain = NumEditCommit(f, number, true);
            const NumCommit tailed = NumEditCommit(f, withTail, true);
            EXPECT_EQ(tailed.action, plain.action) << "mode " << f.mode << " " << withTail;
            EXPECT_EQ(tailed.value, plain.value) << "mode " << f.mode << " " << withTail;
            EXPECT_EQ(NumEditPendingValue(f, withTail), NumEditPendingValue(f, number)) << "mode " << f.mode;
        }
    }
    // The reported faults, field by field.
    EXPECT_EQ(Shown(kMaster, NumEditCommit(At(kMaster, 20), "", true).value), "-40dB");
    // Taken as 0, the text would have been limited to 20, the lowest frequency.
    EXPECT_EQ(NumEditCommit(At(kBandFreq, 1000), "abc", true).value, 1000);
    EXPECT_EQ(NumEditCommit(At(Field(NEM_HZ, 20, 20000), 80), "xyz", true).value, 80);
    // 300 is -30.0 dB; taken as 0 dB, the text would jump to 600, the top of the range.
    EXPECT_EQ(NumEditCommit(At(kLevel, 300), "abc", true).value, 300);
    EXPECT_EQ(NumEditCommit(At(kDelayMs, 100), "  ", true).value, 100);
    EXPECT_EQ(NumEditCommit(At(kBandFreq, 1000), "12abc", true).value, 20);  // 12, limited to the range
}

// A locale that writes decimals with a comma: one of the system's, or one built for the test.
class CommaLocale {
public:
    // Prefers an installed locale and builds one with localedef only if none fits. If no step
    // succeeds, active() stays false and the test is skipped.
    CommaLocale()
    {
        // Copied at once, because a later setlocale call may overwrite the text behind the
        // returned pointer.
        m_saved = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
            if (Use(name)) return;
        }
        std::string folder = (std::filesystem::temp_directory_path() / "sorv-locale-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs the string's writable buffer.
        if (!mkdtemp(folder.data())) return;
        // Stored before localedef runs, so that the destructor removes the folder even if the
        // build fails.
        m_folder = folder;
        const std::string command = "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
        // Below zero means that no child process could be started. An error of localedef itself
        // passes this check, but Use then fails and leaves m_active false.
        if (std::system(command.c_str()) < 0) return;
        // glibc looks for compiled locales in LOCPATH, so it has to be set before Use asks for the
        // name.
        setenv("LOCPATH", folder.c_str(), 1);
        Use("de_DE.UTF-8");
    }
    ~CommaLocale()
    {
        // The old locale comes back first, so the process has left the built one before its search
        // path and files go.
        std::setlocale(LC_ALL, m_saved.c_str());
        unsetenv("LOCPATH");
        std::error_code ignored;
        // An empty m_folder means that no folder was made. The error_code form keeps a failed
        // removal from throwing out of the destructor.
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
    }
    bool active() const { return m_active; }

private:
    bool Use(const char* name)
    {
        // A name that loads is not enough, so the separator is checked too. The && keeps a failed
        // setlocale from being judged by the separator of the locale still in force.
        m_active = std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',';
        // A locale that loaded without a comma is in force by now and has to be undone before the
        // next name is tried.
        if (!m_active) std::setlocale(LC_ALL, m_saved.c_str());
        return m_active;
    }

    std::string m_saved;
    std::filesystem::path m_folder;
    bool m_active = false;
};

TEST(NumEditModesTest, TheLocaleChangesNothing)
{
    // The reference run has to come before CommaLocale changes the locale.
    const std::vector<std::string> inC = ReadAll();
    // Holds the process locale until the test ends. The destructor also runs on the skip and on a
    // failed assert below, so later tests get the old locale back.
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be set up";
    char printed[16];
    // Proves that C formatting writes a comma now; otherwise the comparison below could pass
    // without testing anything.
    std::snprintf(printed, sizeof printed, "%.1f", 5.5);
    ASSERT_STREQ(printed, "5,5");
    // Covers both directions: if reading followed the locale, the 5,5 in kGarbage would give 255
    // instead of 250 for the band gain, and if the display did, -12.0 would become -12,0.
    EXPECT_EQ(ReadAll(), inC);
}

}  // namespace
