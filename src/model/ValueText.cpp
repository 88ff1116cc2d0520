/*
 * Builds short report texts from parameter values, clamping level and gate codes to their ranges
 * before scaling them.
 */
#include "model/ValueText.h"

#include <cstdarg>
#include <cstdio>

#include "model/ValueRanges.h"

std::string FormatText(const char* format, ...)
{
    char text[64];
    va_list args;
    va_start(args, format);
    // Longer output is cut to 63 characters, still null-terminated.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::string FormatLevelText(int level, bool muted)
{
    // Code 453 gives -14.7dB.
    return muted ? "-60.0dB" : FormatText("%0.1fdB", kLevelRange.Clamp(level) * 0.1 - 60);
}

std::string FormatOnText(int on)
{
    return on ? "On" : "OFF";
}

std::string FormatGateText(int gate)
{
    gate = kGateRange.Clamp(gate);
    return gate == 0 ? "OFF" : FormatText("%0.1fdBu", gate - 120.0);
}
