#include "controls/rules/NumEditModes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "controls/rules/NumText.h"
#include "model/DelaySteps.h"
#include "model/Tables.h"

const char* const kOffTextEn = "OFF";
const char* const kOffTextCn = "关闭";

namespace {

// Typed decimals are rarely exact in binary: 0.29 / 0.01 is 28.999999999999996. A reading that
// truncates forgives this much of one step, so a shown text reads back as its own value.
constexpr double kTolerance = 1e-6;

constexpr double kFeetPerMetre = 3.2808;
constexpr double kPendingMs60Ceiling = 60;
constexpr double kLongTimeMaxMs = 8400;
constexpr int kLongTimeHundred = 9616;  // the value shown as exactly 100 ms
constexpr double kVppAtZeroDbu = 2.2;

bool IsOffText(std::string_view text)
{
    return text == kOffTextEn || text == kOffTextCn;
}

std::string OffText(bool chinese)
{
    return chinese ? kOffTextCn : kOffTextEn;
}

// Unlike std::clamp, safe for any bounds: a field's step or temperature can make lo exceed hi.
double Clamp(double x, double lo, double hi)
{
    return std::max(lo, std::min(x, hi));
}

double Trunc(double v)
{
    return std::trunc(v + (v < 0 ? -kTolerance : kTolerance));
}

double Round(double v)
{
    return std::trunc(v + (v < 0 ? -0.5 : 0.5));
}

// A reading in field units as a value of the range; a reading that is no number gives min.
int Limit(double v, const NumField& f)
{
    if (v >= f.max) return f.max;
    if (!(v > f.min)) return f.min;
    return static_cast<int>(v);
}

int LimitInt(long long v, const NumField& f)
{
    return static_cast<int>(std::max<long long>(f.min, std::min<long long>(v, f.max)));
}

std::string Int(long long v)
{
    return std::to_string(v);
}

// The whole part of x as an integer, saturated, for modes that show v × step truncated.
long long TruncToInt(double x)
{
    if (!(x == x)) return 0;
    return static_cast<long long>(Clamp(std::trunc(x), -9e18, 9e18));
}

double SpeedOfSound(const NumField& f)
{
    return 331 + 0.6 * (f.temperatureCode - 50);
}

double SpeedOfSoundPrime(const NumField& f)
{
    return 331.4 + 0.6 * (f.temperatureCode - 50);
}

double DelayMs(const NumField& f)
{
    return f.value == f.max ? kDelayMaxShownMs : f.value * g_DelayStepMs;
}

double DelayCm(const NumField& f)
{
    return SpeedOfSound(f) / 1000 * DelayMs(f) * 100;
}

double DelayInch(const NumField& f)
{
    if (f.value == f.max) return SpeedOfSoundPrime(f) / 1000 * kDelayMaxShownMs * kInchesPerMetre;
    return SpeedOfSound(f) / 1000 * f.value * g_DelayStepMs * kInchesPerMetre;
}

// The largest distance the delay modes read, in centimetres or inches: the distance of the largest
// delay, or the whole number it is shown as when that is larger.
double MaxDelayCm(const NumField& f)
{
    const double cm = SpeedOfSound(f) / 1000 * kDelayMaxShownMs * 100;
    return std::max(cm, RoundToDecimals(cm, 0));
}

double MaxDelayInch(const NumField& f)
{
    const double inch = SpeedOfSoundPrime(f) / 1000 * kDelayMaxShownMs * kInchesPerMetre;
    return std::max(inch, RoundToDecimals(inch, 0));
}

std::string DelayUnit(const NumField& f, bool chinese, const char* cn, const char* en)
{
    return f.unit.empty() ? std::string() : std::string(chinese ? cn : en);
}

double QOf(int code)
{
    return g_QTable[std::clamp(code, 0, kQTableSize - 1)];
}

std::string QText(double q)
{
    return FormatFixed(q, q > 10 ? 2 : 3);
}

// The Q as the field shows it, so that a shown Q reads back as its own code.
double ShownQ(int code)
{
    return ReadDecimal(QText(QOf(code)));
}

int QReading(double x)
{
    for (int c = 0; c < kQTableSize - 1; ++c) {
        if (x >= ShownQ(c)) return c;
    }
    return kQTableSize - 1;
}

bool QInRange(double x)
{
    return x >= std::min(g_QTable[kQTableSize - 1], ShownQ(kQTableSize - 1)) && x <= std::max(g_QTable[0], ShownQ(0));
}

// Modes with a fixed text at an end of the range read that text as that end.
std::optional<int> FixedEndReading(const NumField& f, std::string_view text)
{
    const char* minText = nullptr;
    const char* maxText = nullptr;
    switch (f.mode) {
    case NEM_HZ_TO_20K: maxText = "20000Hz"; break;
    case NEM_HZ_20_TO_1K: minText = "20Hz"; maxText = "1000Hz"; break;
    case NEM_HZ_5K_TO_20K: minText = "5000Hz"; maxText = "20000Hz"; break;
    default: return std::nullopt;
    }
    if (minText && text == minText) return f.min;
    if (maxText && text == maxText) return f.max;
    return std::nullopt;
}

bool IsFrequencyMode(NumEditMode mode)
{
    return mode == NEM_INTEGER || mode == NEM_HZ || mode == NEM_HZ_TO_20K || mode == NEM_HZ_20_TO_1K ||
           mode == NEM_HZ_5K_TO_20K;
}

// The level modes read OFF as a fixed level and map x linearly onto the range.
bool IsLevelMode(NumEditMode mode)
{
    return mode == NEM_DB || mode == NEM_DB_OFF_AT_ZERO || mode == NEM_DBU || mode == NEM_DB_OFF_AT_MIN ||
           mode == NEM_DB_CLAMPED || mode == NEM_DBU_OFF_AT_MAX;
}

double OffLevel(NumEditMode mode)
{
    switch (mode) {
    case NEM_DB_OFF_AT_ZERO: return -120;
    case NEM_DBU: return 20;
    case NEM_DBU_OFF_AT_MAX: return 12;
    case NEM_DB_OFF_AT_MIN: return -60;
    default: return 0;
    }
}

int LevelValue(const NumField& f, double x)
{
    x = Clamp(x, f.min * f.step - f.offset, f.max * f.step - f.offset);
    return Limit(Trunc((x + f.offset) * 10 / (f.step * 10)), f);
}

double AttackBelow1ms(double x)
{
    return Trunc((x - 0.3) / 0.1);
}

double Scaled2dp(const NumField& f, double x)
{
    return std::trunc((x - 0.05 + 0.0000011) * ((1 / f.step) * 10) / 10);
}

double LongTime(double ms)
{
    return ms < 100 ? Round(ms / 0.0104) : kLongTimeHundred + Round((ms - 100) / 0.021);
}

double TimeCm(const NumField& f, double cm)
{
    return Round(cm / 100 * 1000 / SpeedOfSoundPrime(f) / 0.021);
}

double TimeFeet(const NumField& f, double feet)
{
    return Round(feet / kFeetPerMetre * 1000 / SpeedOfSoundPrime(f) / 0.021);
}

// What 13, 14, 20, 21 and 27 multiply the value by to show it.
double ShownFactor(const NumField& f)
{
    switch (f.mode) {
    case NEM_HUNDREDTHS: return 0.01;
    case NEM_TENTHS: return 0.1;
    default: return f.step;
    }
}

double CenterHalf(const NumField& f)
{
    return f.max / 2;
}

// The text of the delay and time modes that the commit and pending rules share, in field units:
// the reading, or nothing when the pending rule leaves the value.
struct Reading {
    bool stays = false;
    double value = 0;
};

Reading Stays()
{
    return {true, 0};
}

Reading Value(double v)
{
    return {false, v};
}

Reading CommitReading(const NumField& f, std::string_view text)
{
    const double x = ReadDecimal(text);
    switch (f.mode) {
    case NEM_DELAY_MS:
    case NEM_DELAY_MS_60:
        if (x < 0) return Value(f.min);
        if (x >= kDelayMaxShownMs) return Value(f.max);
        return Value(Round(x / g_DelayStepMs));
    case NEM_DELAY_CM: {
        const double m = Clamp(x / 100, 0.0, SpeedOfSound(f) / 1000 * kDelayMaxShownMs);
        return Value(Round(m * 1000 / SpeedOfSound(f) / g_DelayStepMs));
    }
    case NEM_DELAY_INCH: {
        const double inch = Clamp(x, 0.0, SpeedOfSoundPrime(f) / 1000 * kDelayMaxShownMs * kInchesPerMetre);
        return Value(Round(inch / kInchesPerMetre * 1000 / SpeedOfSoundPrime(f) / g_DelayStepMs));
    }
    case NEM_CENTERED: {
        const double h = CenterHalf(f);
        const double c = Clamp(x, (f.min - h) * f.step, (f.max - h) * f.step);
        return Value(Trunc(h + c / f.step));
    }
    case NEM_ATTACK_TIME: {
        const double c = std::min(std::max(x, 0.3), f.max - 6.0);
        if (c >= 0.3 && c <= 0.9) return Value(AttackBelow1ms(c));
        if (c >= 1) return Value(Trunc(c) + 6);
        return Value(f.value);
    }
    case NEM_SCALED_2DP:
        return Value(Scaled2dp(f, Clamp(x, 0.05, 3.0)));
    case NEM_Q:
        return Value(QReading(x));
    case NEM_PERCENT:
    case NEM_SCALED_INT:
    case NEM_INT_DB:
    case NEM_HUNDREDTHS:
    case NEM_TENTHS: {
        const double k = ShownFactor(f);
        return Value(Trunc(Clamp(x, f.min * k, f.max * k) / k));
    }
    case NEM_INTEGER_CAPPED:
    case NEM_DOUBLE_INT:
        return Value(Trunc(Clamp(f.mode == NEM_DOUBLE_INT ? x / 2 : x, double(f.min), double(f.max))));
    case NEM_LONG_TIME:
        if (x < 0) return Value(f.min);
        if (x > kLongTimeMaxMs) return Value(f.max);
        return Value(LongTime(x));
    case NEM_TIME_CM:
        return Value(TimeCm(f, Clamp(x / 100, 0.0, SpeedOfSoundPrime(f) / 1000 * kLongTimeMaxMs) * 100));
    case NEM_TIME_FEET:
        return Value(TimeFeet(f, Clamp(x, 0.0, SpeedOfSoundPrime(f) / 1000 * kLongTimeMaxMs * kFeetPerMetre)));
    case NEM_VPP: {
        if (IsOffText(text)) return Value(LevelValue(f, 12));
        if (x < 0) return Value(f.max);
        if (x == 0) return Value(f.min);
        const double level = Clamp(20 * Log10(x / kVppAtZeroDbu), f.min * f.step - f.offset,
                                        f.max * f.step - f.offset);
        // The volts are shown with three decimals, coarser than one step at low levels: round.
        return Value(Round((level + f.offset) * 10 / (f.step * 10)));
    }
    default:
        return Stays();
    }
}

Reading PendingReading(const NumField& f, std::string_view text)
{
    const double x = ReadDecimal(text);
    switch (f.mode) {
    case NEM_DELAY_MS:
    case NEM_DELAY_MS_60:
        if (x < 0 || x > (f.mode == NEM_DELAY_MS ? kDelayMaxShownMs : kPendingMs60Ceiling)) return Stays();
        if (x == kDelayMaxShownMs) return Value(f.max);
        return Value(Round(x / g_DelayStepMs));
    case NEM_DELAY_CM:
    case NEM_DELAY_INCH: {
        const bool cm = f.mode == NEM_DELAY_CM;
        if (x < 0 || x > (cm ? MaxDelayCm(f) : MaxDelayInch(f))) return Stays();
        const double ms = cm ? x / 100 * 1000 / SpeedOfSound(f) : x / kInchesPerMetre * 1000 / SpeedOfSoundPrime(f);
        if (ms >= kDelayMaxShownMs) return Value(f.max);
        return Value(Round(ms / g_DelayStepMs));
    }
    case NEM_CENTERED: {
        const double h = CenterHalf(f);
        if (x < (f.min - h) * f.step || x > (f.max - h) * f.step) return Stays();
        return Value(Trunc(h + x / f.step));
    }
    case NEM_ATTACK_TIME:
        if (x >= 0.3 && x <= 0.9) return Value(AttackBelow1ms(x));
        if (x >= 1 && x <= f.max - 6.0) return Value(Trunc(x) + 6);
        return Stays();
    case NEM_SCALED_2DP:
        if (x < 0.05 || x > 3) return Stays();
        return Value(Scaled2dp(f, x));
    case NEM_Q:
        if (!QInRange(x)) return Stays();
        return Value(QReading(x));
    case NEM_PERCENT:
    case NEM_SCALED_INT:
    case NEM_INT_DB:
    case NEM_HUNDREDTHS:
    case NEM_TENTHS: {
        const double k = ShownFactor(f);
        if (x < f.min * k || x > f.max * k) return Stays();
        return Value(Trunc(x / k));
    }
    case NEM_INTEGER_CAPPED:
    case NEM_DOUBLE_INT: {
        const double c = f.mode == NEM_DOUBLE_INT ? x / 2 : x;
        if (c < f.min || c > f.max) return Stays();
        return Value(Trunc(c));
    }
    case NEM_LONG_TIME:
        if (x < 0 || x > kLongTimeMaxMs) return Stays();
        return Value(LongTime(x));
    case NEM_TIME_CM:
        if (x < 0 || x / 100 > SpeedOfSoundPrime(f) / 1000 * kLongTimeMaxMs) return Stays();
        return Value(TimeCm(f, x));
    case NEM_TIME_FEET:
        if (x < 0 || x > SpeedOfSoundPrime(f) / 1000 * kLongTimeMaxMs * kFeetPerMetre) return Stays();
        return Value(TimeFeet(f, x));
    default:
        return Stays();
    }
}

// The integer reading of the frequency modes; min, max and the fixed end texts included.
int FrequencyReading(const NumField& f, std::string_view text)
{
    if (const std::optional<int> end = FixedEndReading(f, text)) return *end;
    return ReadInteger(text);
}

}  // namespace

NumDisplay NumEditDisplay(const NumField& field, bool chinese)
{
    NumField f = field;
    if (f.mode == NEM_DB_CLAMPED || f.mode == NEM_VPP) f.value = LimitInt(f.value, f);
    const int v = f.value;
    const double s = f.step;
    const double o = f.offset;
    std::string t;
    switch (f.mode) {
    case NEM_DELAY_MS:
    case NEM_DELAY_MS_60:
        t = FormatFixed(RoundToDecimals(DelayMs(f), 3), 3) + DelayUnit(f, chinese, "毫秒", "MS");
        break;
    case NEM_DELAY_CM:
        t = FormatFixed(RoundToDecimals(DelayCm(f), 0), 0) + DelayUnit(f, chinese, "厘米", "CM");
        break;
    case NEM_DELAY_INCH:
        t = FormatFixed(RoundToDecimals(DelayInch(f), 0), 0) + DelayUnit(f, chinese, "英寸", "INCH");
        break;
    case NEM_CENTERED: t = FormatFixed((v - CenterHalf(f)) * s, 1); break;
    case NEM_INTEGER: t = Int(v); break;
    case NEM_ATTACK_TIME: t = v <= 6 ? FormatFixed((v + 3) * 0.1, 1) + "ms" : Int(v - 6) + "ms"; break;
    case NEM_INTEGER_UNIT: t = Int(v) + f.unit; break;
    case NEM_SCALED_2DP: t = FormatFixed(v * s + 0.05, 2); break;
    case NEM_HZ: t = Int(v) + "Hz"; break;
    case NEM_HZ_TO_20K: t = v == f.max ? "20000Hz" : Int(v) + "Hz"; break;
    case NEM_DB: t = FormatFixed(v * s - o, 1); break;
    case NEM_Q: t = QText(QOf(v)); break;
    case NEM_TEMPERATURE: {
        const long long c = v - 50LL;
        t = Int(c) + "C(" + Int(TruncToInt(c * 1.8 + 32 + 0.5)) + "F)";
        break;
    }
    case NEM_PERCENT: t = Int(TruncToInt(v * s)) + "%" + f.unit; break;
    case NEM_HUNDREDTHS: t = FormatFixed(v * 0.01, 2) + f.unit; break;
    case NEM_INTEGER_CAPPED: t = Int(std::min(v, f.max)) + f.unit; break;
    case NEM_LONG_TIME:
        if (v == 0) t = FormatFixed(0, 4);
        else if (v < kLongTimeHundred) t = FormatFixed(v * 0.0104, 4);
        else if (v == kLongTimeHundred) t = FormatFixed(100, 3);
        else t = FormatFixed(100 + (v - kLongTimeHundred) * 0.021, 3);
        break;
    case NEM_TIME_CM: t = FormatFixed(SpeedOfSoundPrime(f) / 1000 * (v * 0.021) * 100, 3); break;
    case NEM_TIME_FEET: t = FormatFixed(SpeedOfSoundPrime(f) / 1000 * (v * 0.021) * kFeetPerMetre, 3); break;
    case NEM_SCALED_INT: t = Int(TruncToInt(v * s)) + f.unit; break;
    case NEM_TENTHS: t = FormatFixed(v * 0.1, 1) + f.unit; break;
    case NEM_DOUBLE_INT: t = Int(2LL * std::min(v, f.max)) + f.unit; break;
    case NEM_DB_OFF_AT_ZERO:
        if (v == 0) t = OffText(chinese);
        else if (f.unit == "dBu") t = FormatFixed(v * s - o, 0) + "dBu";
        else t = FormatFixed(v * s - o, 1) + "dB";
        break;
    case NEM_DBU: t = FormatFixed(v * s - o, 1) + "dBu"; break;
    case NEM_DB_OFF_AT_MIN: t = v == f.min ? OffText(chinese) : FormatFixed(v * s - o, 0) + "dB"; break;
    case NEM_DB_CLAMPED: t = FormatFixed(v * s - o, 0) + (f.unit.empty() ? "dBu" : "dB"); break;
    case NEM_INT_DB: t = Int(TruncToInt(v * s)) + "dB" + f.unit; break;
    case NEM_HZ_20_TO_1K: t = v == f.min ? "20Hz" : v == f.max ? "1000Hz" : Int(v) + "Hz"; break;
    case NEM_HZ_5K_TO_20K: t = v == f.min ? "5000Hz" : v == f.max ? "20000Hz" : Int(v) + "Hz"; break;
    case NEM_DBU_OFF_AT_MAX: t = v == f.max ? OffText(chinese) : FormatFixed(v * s - o, 1) + "dBu"; break;
    case NEM_BALANCE:
        if (v <= 99) t = "R_" + Int(100LL - v) + "%";
        else if (v == 100) t = kOffTextEn;  // the balance centre reads OFF in both languages
        else if (v <= f.max) t = "L_" + Int(v - 100LL) + "%";
        break;
    case NEM_VPP:
        t = v == f.max ? OffText(chinese) : FormatFixed(kVppAtZeroDbu * std::pow(10.0, (v * s - o) / 20), 3) + "Vpp";
        break;
    case NEM_RATIO: {
        const long long r = v + 9LL;
        t = v == 1 ? "1:1" : Int(r / 10) + "." + Int(r % 10) + ":1";
        break;
    }
    default:
        return {false, std::string(), v};
    }
    return {true, t, v};
}

NumCommit NumEditCommit(const NumField& f, std::string_view text, bool typed)
{
    if (IsFrequencyMode(f.mode)) {
        if (f.mode != NEM_HZ_20_TO_1K && f.mode != NEM_HZ_5K_TO_20K && text == kOffTextEn) return {NumCommitAction::None, f.value};
        const int v = LimitInt(FrequencyReading(f, text), f);
        return {typed ? NumCommitAction::RewriteAndReport : NumCommitAction::Silent, v};
    }
    if (!typed) return {NumCommitAction::None, f.value};
    if (f.mode == NEM_INTEGER_UNIT) return {NumCommitAction::RewriteAndReport, LimitInt(ReadInteger(text), f)};
    if (IsLevelMode(f.mode)) {
        const double x = IsOffText(text) ? OffLevel(f.mode) : ReadDecimal(text);
        return {NumCommitAction::RewriteAndReport, LevelValue(f, x)};
    }
    const Reading r = CommitReading(f, text);
    if (r.stays) return {NumCommitAction::None, f.value};
    return {NumCommitAction::RewriteAndReport, Limit(r.value, f)};
}

int NumEditPendingValue(const NumField& f, std::string_view text)
{
    if (IsFrequencyMode(f.mode)) {
        const int n = FrequencyReading(f, text);
        return n >= f.min && n <= f.max ? n : f.value;
    }
    if (f.mode == NEM_INTEGER_UNIT) return LimitInt(ReadInteger(text), f);
    if (IsLevelMode(f.mode)) return NumEditCommit(f, text, true).value;
    const Reading r = PendingReading(f, text);
    return r.stays ? f.value : Limit(r.value, f);
}

std::optional<std::string> NumEditRelabelOff(const NumField& f, bool chinese, std::string_view text)
{
    if (f.mode == NEM_DELAY_MS || f.mode == NEM_DELAY_CM || f.mode == NEM_DELAY_INCH) {
        return NumEditDisplay(f, chinese).text;
    }
    if (chinese && text == kOffTextEn) return std::string(kOffTextCn);
    if (!chinese && text == kOffTextCn) return std::string(kOffTextEn);
    return std::nullopt;
}
