#pragma once
// Two small text formatters beside the program-wide resources: a tick count as seconds for the
// data monitor's time stamps, and an integer in a radix.

#include <cstdint>
#include <string>

// Counts per second of PerfCounter(): the base of every stamp.
extern const int64_t g_PerfFrequency;

// The steady clock's count since its own start.
int64_t PerfCounter();

// "延时(秒)=%f " of ticks / g_PerfFrequency.
std::string FormatTickSeconds(int64_t ticks);

// The shared text of FormatRadix.
extern std::string g_RadixText;
// value in radix 2..36 as upper-case text into g_RadixText (radix 16 padded with zeros to four
// digits); an empty text for any other radix. Returns g_RadixText.
const std::string& FormatRadix(int64_t value, int radix);
