/*
 * Turns typed text into numbers and numbers into text without consulting the process locale. Both
 * readers skip blanks and one sign and refuse hex through the same helpers, then apply the sign at
 * the end. ReadDecimal first marks out the span of the number by hand and lets std::from_chars
 * convert only that, while ReadInteger adds up the digits itself.
 */
#include "controls/rules/NumText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <system_error>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Past the blanks and the one sign in front of a number; sets negative for a minus.
size_t SkipToDigits(std::string_view text, bool& negative)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    negative = false;
    // Only one sign is consumed, so "+-5" stops at the minus and reads as no number.
    // std::from_chars would not accept a leading plus or blanks.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    return i;
}

// "0x..." would be hex to the C library; typed here it is no number.
bool IsHex(std::string_view text, size_t i)
{
    return i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X');
}

}  // namespace

std::optional<double> ReadDecimal(std::string_view text)
{
    bool negative = false;
    size_t i = SkipToDigits(text, negative);
    if (IsHex(text, i)) return std::nullopt;

    const size_t start = i;
    int digits = 0;
    int magnitude = 0;  // decimal position of the first significant digit, to tell overflow from underflow
    bool significant = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(c)) break;
        ++digits;
        if (c != '0') significant = true;
        // "1234" ends with magnitude 4 and "0.001" with -2. The caps keep very long digit strings
        // from overflowing the int.
        if (!point && significant) magnitude = std::min(magnitude + 1, 1 << 20);
        if (point && !significant) magnitude = std::max(magnitude - 1, -(1 << 20));
    }
    // A lone "." or sign stops here, while ".5" and "5." pass.
    if (digits == 0) return std::nullopt;
    size_t end = i;

    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t k = i + 1;
        bool expNegative = false;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) expNegative = text[k++] == '-';
        if (k < text.size() && IsDigit(text[k])) {
            for (; k < text.size() && IsDigit(text[k]); ++k)
                exponent = std::min(exponent * 10 + (text[k] - '0'), 1 << 20);
            if (expNegative) exponent = -exponent;
            // The exponent joins the number only once a digit follows it, so "5e+" still reads 5.
            end = k;
        }
    }

    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // std::from_chars leaves value untouched when out of range, so the direction is decided
        // here: "1e400" gives 1 + 400, above 0, and saturates; "0.001e-400" gives -402 and reads
        // 0.
        value = significant && magnitude + exponent > 0 ? DBL_MAX : 0;
    } else if (ec != std::errc() || ptr != text.data() + end) {
        value = 0;
    }
    return negative ? -value : value;
}

std::optional<int> ReadInteger(std::string_view text)
{
    bool negative = false;
    size_t i = SkipToDigits(text, negative);
    if (i == text.size() || !IsDigit(text[i]) || IsHex(text, i)) return std::nullopt;
    long long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // Capping at 2147483648, one above INT_MAX, lets a negated value reach INT_MIN exactly,
        // and keeps the next multiplication by 10 within long long.
        value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::string FormatFixed(double x, int decimals)
{
    // The largest double has 309 digits before the point; with a sign, the point and at most 17
    // decimals that makes 328 characters, so the buffer holds any finite value.
    char buffer[DBL_MAX_10_EXP + 64];
    const auto [ptr, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, std::clamp(decimals, 0, 17));
    if (ec != std::errc()) return std::string();
    return std::string(buffer, ptr);
}
