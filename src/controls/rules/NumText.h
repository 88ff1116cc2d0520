#pragma once
// How numeric fields read typed text and print numbers. Both work the same in every process
// locale: the point is always ".", never ",".

#include <optional>
#include <string>
#include <string_view>

// The leading decimal number of text, as the C library reads it in the "C" locale: blanks, a
// sign, digits with one point, an exponent; the rest is ignored ("12abc" reads 12). Nothing when
// the text does not start with a number: "nan", "inf" and hex ("0x...") are none either. A number
// too large for a double saturates to the largest double of its sign, one too small reads as 0.
std::optional<double> ReadDecimal(std::string_view text);

// The leading integer of text (blanks, a sign, digits), saturated to the int range; nothing when
// the text does not start with one (hex included).
std::optional<int> ReadInteger(std::string_view text);

// x with the given number of decimals, as "%.Nf" prints it in the "C" locale.
std::string FormatFixed(double x, int decimals);
