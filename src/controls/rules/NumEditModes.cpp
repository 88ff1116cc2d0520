#include "controls/rules/NumEditModes.h"

#include <algorithm>
#include <cmath>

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
    if (std::isnan(x)) return 0;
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
    return ReadDecimal(QText(QOf(code))).value_or(QOf(code));
}

int QReading(double x)
{
    for (int c = 0; c < kQTableSize - 1; ++c) {
        if (x >= ShownQ(c)) return c;
    }
    return kQTableSize - 1;
}

// Modes with a fixed text at an end of the range read that text as that end.
std::optional<int> FixedEndReading(const NumField& f, std::string_view text)
{
    const char* minText = nullptr;
    const char* maxText = nullptr;
    switch (f.mode) {
    case NEM_HZ_TO_20K: maxText = "20000Hz"; break;
    case NEM_HZ_20_TO_1K:
        minText = "20Hz";
        maxText = "1000Hz";
        break;
    case NEM_HZ_5K_TO_20K:
        minText = "5000Hz";
        maxText = "20000Hz";
        break;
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

// What 13, 14, 15, 20, 21, 22 and 27 multiply the value by to show it.
double ShownFactor(const NumField& f)
{
    switch (f.mode) {
    case NEM_HUNDREDTHS: return 0.01;
    case NEM_TENTHS: return 0.1;
    case NEM_INTEGER_CAPPED: return 1;
    case NEM_DOUBLE_INT: return 2;
    default: return f.step;
    }
}

// The value shown as 0. Typed text reaches h × step above it at the most, so with an odd max the
// top value, shown one step higher, is never typed.
double CenterHalf(const NumField& f)
{
    return f.max / 2;
}

// The numbers a mode reads, in the unit it shows. The commit rule brings a number outside them to
// the nearer end; the pending-text rule leaves the value.
struct Span {
    double lo = 0;
    double hi = 0;
};

std::optional<Span> ReadSpan(const NumField& f, bool commit)
{
    switch (f.mode) {
    case NEM_DELAY_MS: return Span{0, kDelayMaxShownMs};
    case NEM_DELAY_MS_60: return Span{0, commit ? kDelayMaxShownMs : kPendingMs60Ceiling};
    case NEM_DELAY_CM: return Span{0, commit ? SpeedOfSound(f) / 1000 * kDelayMaxShownMs * 100 : MaxDelayCm(f)};
    case NEM_DELAY_INCH:
        return Span{0, commit ? SpeedOfSoundPrime(f) / 1000 * kDelayMaxShownMs * kInchesPerMetre : MaxDelayInch(f)};
    case NEM_CENTERED: return Span{(f.min - CenterHalf(f)) * f.step, CenterHalf(f) * f.step};
    case NEM_ATTACK_TIME: return Span{0.3, f.max - 6.0};
    case NEM_SCALED_2DP: return Span{0.05, 3};
    case NEM_Q:
        return Span{std::min(g_QTable[kQTableSize - 1], ShownQ(kQTableSize - 1)), std::max(g_QTable[0], ShownQ(0))};
    case NEM_PERCENT:
    case NEM_HUNDREDTHS:
    case NEM_INTEGER_CAPPED:
    case NEM_SCALED_INT:
    case NEM_TENTHS:
    case NEM_DOUBLE_INT:
    case NEM_INT_DB: return Span{f.min * ShownFactor(f), f.max * ShownFactor(f)};
    case NEM_LONG_TIME: return Span{0, kLongTimeMaxMs};
    case NEM_TIME_CM: return Span{0, SpeedOfSoundPrime(f) / 1000 * kLongTimeMaxMs * 100};
    case NEM_TIME_FEET: return Span{0, SpeedOfSoundPrime(f) / 1000 * kLongTimeMaxMs * kFeetPerMetre};
    default: return std::nullopt;
    }
}

// A number inside the span as a value, before it is limited to the range.
double SpanValue(const NumField& f, double x)
{
    switch (f.mode) {
    case NEM_DELAY_MS:
    case NEM_DELAY_MS_60: return x == kDelayMaxShownMs ? f.max : Round(x / g_DelayStepMs);
    case NEM_DELAY_CM:
    case NEM_DELAY_INCH: {
        const double ms = f.mode == NEM_DELAY_CM ? x / 100 * 1000 / SpeedOfSound(f)
                                                 : x / kInchesPerMetre * 1000 / SpeedOfSoundPrime(f);
        return ms >= kDelayMaxShownMs ? f.max : Round(ms / g_DelayStepMs);
    }
    case NEM_CENTERED: return Trunc(CenterHalf(f) + x / f.step);
    case NEM_ATTACK_TIME:
        if (x <= 0.9) return Trunc((x - 0.3) / 0.1);
        return x >= 1 ? Trunc(x) + 6 : f.value;  // between 0.9 and 1 ms there is no attack time
    case NEM_SCALED_2DP: return std::trunc((x - 0.05 + 0.0000011) * ((1 / f.step) * 10) / 10);
    case NEM_Q: return QReading(x);
    case NEM_LONG_TIME: return x < 100 ? Round(x / 0.0104) : kLongTimeHundred + Round((x - 100) / 0.021);
    case NEM_TIME_CM: return Round(x / 100 * 1000 / SpeedOfSoundPrime(f) / 0.021);
    case NEM_TIME_FEET: return Round(x / kFeetPerMetre * 1000 / SpeedOfSoundPrime(f) / 0.021);
    default: return Trunc(x / ShownFactor(f));
    }
}

// The volts of mode 32 as a value; it has a commit rule only.
std::optional<int> VppValue(const NumField& f, std::string_view text)
{
    if (IsOffText(text)) return LevelValue(f, 12);
    const std::optional<double> volts = ReadDecimal(text);
    if (!volts) return std::nullopt;
    if (*volts < 0) return f.max;
    if (*volts == 0) return f.min;
    const double level =
        Clamp(20 * Log10(*volts / kVppAtZeroDbu), f.min * f.step - f.offset, f.max * f.step - f.offset);
    // The volts are shown with three decimals, coarser than one step at low levels: round.
    return Limit(Round((level + f.offset) * 10 / (f.step * 10)), f);
}

// The reading of the span modes; nothing when the value stays.
std::optional<int> SpanReading(const NumField& f, std::string_view text, bool commit)
{
    const std::optional<Span> span = ReadSpan(f, commit);
    const std::optional<double> read = ReadDecimal(text);
    if (!span || !read) return std::nullopt;
    double x = *read;
    if (x < span->lo || x > span->hi) {
        if (!commit) return std::nullopt;
        x = Clamp(x, span->lo, span->hi);
    }
    return Limit(SpanValue(f, x), f);
}

// The integer reading of the frequency modes; min, max and the fixed end texts included.
std::optional<int> FrequencyReading(const NumField& f, std::string_view text)
{
    if (const std::optional<int> end = FixedEndReading(f, text)) return *end;
    return ReadInteger(text);
}

// The value typed text gives by the commit rule, or by the pending-text rule; nothing when the
// value stays. A text without a number at its start (other than an OFF text the mode reads) is a
// typo, never 0: an emptied master field must not jump to 0 dB.
std::optional<int> Reading(const NumField& f, std::string_view text, bool commit)
{
    const bool frequency = IsFrequencyMode(f.mode);
    if (frequency || f.mode == NEM_INTEGER_UNIT) {
        const std::optional<int> n = frequency ? FrequencyReading(f, text) : ReadInteger(text);
        if (!n) return std::nullopt;
        // Pending text outside the range leaves a frequency as it was.
        if (frequency && !commit && (*n < f.min || *n > f.max)) return std::nullopt;
        return LimitInt(*n, f);
    }
    if (f.mode == NEM_VPP) return VppValue(f, text);
    if (IsLevelMode(f.mode)) {
        if (IsOffText(text)) return LevelValue(f, OffLevel(f.mode));
        const std::optional<double> x = ReadDecimal(text);
        if (!x) return std::nullopt;
        return LevelValue(f, *x);
    }
    return SpanReading(f, text, commit);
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
    case NEM_DELAY_CM: t = FormatFixed(RoundToDecimals(DelayCm(f), 0), 0) + DelayUnit(f, chinese, "厘米", "CM"); break;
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
        if (v == 0)
            t = FormatFixed(0, 4);
        else if (v < kLongTimeHundred)
            t = FormatFixed(v * 0.0104, 4);
        else if (v == kLongTimeHundred)
            t = FormatFixed(100, 3);
        else
            t = FormatFixed(100 + (v - kLongTimeHundred) * 0.021, 3);
        break;
    case NEM_TIME_CM: t = FormatFixed(SpeedOfSoundPrime(f) / 1000 * (v * 0.021) * 100, 3); break;
    case NEM_TIME_FEET: t = FormatFixed(SpeedOfSoundPrime(f) / 1000 * (v * 0.021) * kFeetPerMetre, 3); break;
    case NEM_SCALED_INT: t = Int(TruncToInt(v * s)) + f.unit; break;
    case NEM_TENTHS: t = FormatFixed(v * 0.1, 1) + f.unit; break;
    case NEM_DOUBLE_INT: t = Int(2LL * std::min(v, f.max)) + f.unit; break;
    case NEM_DB_OFF_AT_ZERO:
        if (v == 0)
            t = OffText(chinese);
        else if (f.unit == "dBu")
            t = FormatFixed(v * s - o, 0) + "dBu";
        else
            t = FormatFixed(v * s - o, 1) + "dB";
        break;
    case NEM_DBU: t = FormatFixed(v * s - o, 1) + "dBu"; break;
    case NEM_DB_OFF_AT_MIN: t = v == f.min ? OffText(chinese) : FormatFixed(v * s - o, 0) + "dB"; break;
    case NEM_DB_CLAMPED: t = FormatFixed(v * s - o, 0) + (f.unit.empty() ? "dBu" : "dB"); break;
    case NEM_INT_DB: t = Int(TruncToInt(v * s)) + "dB" + f.unit; break;
    case NEM_HZ_20_TO_1K: t = v == f.min ? "20Hz" : v == f.max ? "1000Hz" : Int(v) + "Hz"; break;
    case NEM_HZ_5K_TO_20K: t = v == f.min ? "5000Hz" : v == f.max ? "20000Hz" : Int(v) + "Hz"; break;
    case NEM_DBU_OFF_AT_MAX: t = v == f.max ? OffText(chinese) : FormatFixed(v * s - o, 1) + "dBu"; break;
    case NEM_BALANCE:
        if (v <= 99)
            t = "R_" + Int(100LL - v) + "%";
        else if (v == 100)
            t = kOffTextEn;  // the balance centre reads OFF in both languages
        else if (v <= f.max)
            t = "L_" + Int(v - 100LL) + "%";
        break;
    case NEM_VPP:
        t = v == f.max ? OffText(chinese) : FormatFixed(kVppAtZeroDbu * std::pow(10.0, (v * s - o) / 20), 3) + "Vpp";
        break;
    case NEM_RATIO: {
        const long long r = v + 9LL;
        t = v == 1 ? "1:1" : Int(r / 10) + "." + Int(r % 10) + ":1";
        break;
    }
    default: return {false, std::string(), v};
    }
    return {true, t, v};
}

NumCommit NumEditCommit(const NumField& f, std::string_view text, bool typed)
{
    if (IsFrequencyMode(f.mode)) {
        const bool takesOff = f.mode == NEM_INTEGER || f.mode == NEM_HZ || f.mode == NEM_HZ_TO_20K;
        if (takesOff && text == kOffTextEn) return {NumCommitAction::None, f.value};  // left alone
    } else if (!typed) {
        return {NumCommitAction::None, f.value};
    }
    if (const std::optional<int> v = Reading(f, text, true))
        return {typed ? NumCommitAction::RewriteAndReport : NumCommitAction::Silent, *v};
    // Typed text that gives no value would otherwise stay shown beside a value it does not mean.
    const bool shows = typed && NumEditDisplay(f, false).hasText;
    return {shows ? NumCommitAction::Rewrite : NumCommitAction::None, f.value};
}

int NumEditPendingValue(const NumField& f, std::string_view text)
{
    return Reading(f, text, false).value_or(f.value);
}

std::optional<std::string> NumEditRelabelOff(const NumField& f, bool chinese, std::string_view text)
{
    if (f.mode == NEM_DELAY_MS || f.mode == NEM_DELAY_CM || f.mode == NEM_DELAY_INCH) {
        return NumEditDisplay(f, chinese).text;
    }
    if (f.mode == NEM_BALANCE) return std::nullopt;  // its centre reads OFF in both languages
    if (chinese && text == kOffTextEn) return std::string(kOffTextCn);
    if (!chinese && text == kOffTextCn) return std::string(kOffTextEn);
    return std::nullopt;
}
