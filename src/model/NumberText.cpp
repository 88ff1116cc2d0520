/*
 * Turns steady-clock ticks into seconds and integers into digits of a chosen radix. FormatRadix
 * builds its text in one shared string, so a reference it returned shows the new text after the
 * next call.
 */
#include "model/NumberText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

const int64_t g_PerfFrequency = std::chrono::steady_clock::period::den / std::chrono::steady_clock::period::num;

std::string g_RadixText;

int64_t PerfCounter()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

std::string FormatTickSeconds(int64_t ticks)
{
    char text[64];
    std::snprintf(text, sizeof text, "延时(秒)=%f ", static_cast<double>(ticks) / static_cast<double>(g_PerfFrequency));
    return text;
}

const std::string& FormatRadix(int64_t value, int radix)
{
    g_RadixText.clear();
    if (radix < 2 || radix > 36) return g_RadixText;
    const bool negative = value < 0;
    // Unsigned, so the most negative value has its digits too.
    uint64_t rest = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // The body runs at least once, so 0 gives the digit 0.
    do {
        g_RadixText.push_back("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[rest % radix]);
        rest /= radix;
    } while (rest != 0);
    // Digits are still lowest first here, so padding goes at the end and the sign after it: -255
    // becomes FF00- and, reversed, -00FF.
    if (radix == 16 && g_RadixText.size() < 4) g_RadixText.append(4 - g_RadixText.size(), '0');
    if (negative) g_RadixText.push_back('-');
    std::reverse(g_RadixText.begin(), g_RadixText.end());
    return g_RadixText;
}
