#pragma once
// The report texts that several channel kinds share.

#include <string>

std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "-60.0dB" while muted, else "%0.1fdB" of code x 0.1 - 60.
std::string FormatLevelText(int level, bool muted);
// "On" or "OFF".
std::string FormatOnText(int on);
// "OFF" for 0, else "%0.1fdBu" of code - 120.
std::string FormatGateText(int gate);
