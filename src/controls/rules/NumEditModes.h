#pragma once
// The unit display modes of the numeric edit: how a field's integer value is shown, how typed
// text is taken back when the field loses the focus (commit), and how it is read when the value is
// asked for while typed text is still pending. Pure rules; the edit control calls them.

#include <optional>
#include <string>
#include <string_view>

enum NumEditMode : int {
    NEM_DELAY_MS = 0,
    NEM_DELAY_CM = 1,
    NEM_DELAY_INCH = 2,
    NEM_CENTERED = 3,
    NEM_INTEGER = 4,
    NEM_ATTACK_TIME = 5,
    NEM_INTEGER_UNIT = 6,
    NEM_SCALED_2DP = 7,
    NEM_HZ = 8,
    NEM_HZ_TO_20K = 9,
    NEM_DB = 10,
    NEM_Q = 11,
    NEM_TEMPERATURE = 12,
    NEM_PERCENT = 13,
    NEM_HUNDREDTHS = 14,
    NEM_INTEGER_CAPPED = 15,
    NEM_LONG_TIME = 16,
    NEM_TIME_CM = 17,
    NEM_TIME_FEET = 18,
    NEM_DELAY_MS_60 = 19,
    NEM_SCALED_INT = 20,
    NEM_TENTHS = 21,
    NEM_DOUBLE_INT = 22,
    NEM_DB_OFF_AT_ZERO = 23,
    NEM_DBU = 24,
    NEM_DB_OFF_AT_MIN = 25,
    NEM_DB_CLAMPED = 26,
    NEM_INT_DB = 27,
    NEM_HZ_20_TO_1K = 28,
    NEM_HZ_5K_TO_20K = 29,
    NEM_DBU_OFF_AT_MAX = 30,
    NEM_BALANCE = 31,
    NEM_VPP = 32,
    NEM_RATIO = 40,
};

extern const char* const kOffTextEn;  // "OFF"
extern const char* const kOffTextCn;  // "关闭"

constexpr int kNumEditTemperatureCode = 75;  // 25 °C

// What a numeric field holds besides its text.
struct NumField {
    NumEditMode mode = NEM_DELAY_MS;
    int value = 0;
    int min = 0;
    int max = 0;
    double step = 0;  // scale factor of the level, time and percent modes
    double offset = 0;
    std::string unit;  // in the delay modes only its presence counts: the unit word follows the language
    int temperatureCode = kNumEditTemperatureCode;  // air temperature in °C plus 50
};

struct NumDisplay {
    bool hasText = false;  // false: the mode has no display rule and the text stays as it is
    std::string text;
    int value = 0;  // the value the field keeps (modes 26 and 32 limit it to the range)
};

enum class NumCommitAction {
    None,  // the text stays, the value stays, nothing is reported
    Silent,  // the value changes to the reading, the text stays, nothing is reported
    RewriteAndReport,  // the value changes, the text is rebuilt by the display rule, the parent is told
    Rewrite,  // the value stays and the text is rebuilt from it: typed text that gives no value
};

struct NumCommit {
    NumCommitAction action = NumCommitAction::None;
    int value = 0;
};

// The display rule of the field's mode.
NumDisplay NumEditDisplay(const NumField& field, bool chinese);

// The commit rule, run when the field loses the focus; typed is the typed-text flag. Text with no
// number at its start (after blanks and one sign), other than an OFF text the mode reads, gives no
// value: the field shows its value again and reports nothing. "12abc" still reads 12.
NumCommit NumEditCommit(const NumField& field, std::string_view text, bool typed);

// The pending-text rule: the value read from typed text when the value is asked for before the
// field lost the focus. Text the mode cannot take leaves the field's value.
int NumEditPendingValue(const NumField& field, std::string_view text);

// The text after a language switch, or nothing when it stays: the delay modes are shown again, every
// other mode only swaps an OFF text for the other language's.
std::optional<std::string> NumEditRelabelOff(const NumField& field, bool chinese, std::string_view text);
