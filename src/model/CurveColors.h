#pragma once
// The curve colours of the channels, as the model hands them to the response graph: a plain
// RGB colour (0x00BBGGRR) for pens and the same colour with alpha for anti-aliased drawing
// (0xAARRGGBB).

#include <cstdint>

using ColorRef = uint32_t;
using Argb = uint32_t;

constexpr ColorRef Rgb(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<ColorRef>(r) | (static_cast<ColorRef>(g) << 8) | (static_cast<ColorRef>(b) << 16);
}

constexpr Argb MakeArgb(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
{
    return (static_cast<Argb>(a) << 24) | (static_cast<Argb>(r) << 16) | (static_cast<Argb>(g) << 8) | b;
}

constexpr Argb g_ClrOut1 = MakeArgb(255, 255, 0, 0);
constexpr Argb g_ClrOut2 = MakeArgb(255, 0, 192, 0);
constexpr Argb g_ClrOut3 = MakeArgb(255, 128, 128, 192);
constexpr Argb g_ClrOut4 = MakeArgb(255, 255, 64, 255);
constexpr Argb g_ClrOut5 = MakeArgb(255, 0, 192, 192);
constexpr Argb g_ClrOut6 = MakeArgb(255, 192, 168, 0);
constexpr Argb g_ClrMusic1 = MakeArgb(255, 0, 255, 255);
constexpr Argb g_ClrMusic2 = MakeArgb(255, 223, 18, 123);
constexpr Argb g_ClrMusic3 = MakeArgb(255, 2, 123, 192);
constexpr Argb g_ClrMusic4 = MakeArgb(255, 255, 255, 0);
constexpr Argb g_ClrMusic5 = MakeArgb(255, 255, 102, 102);
constexpr Argb g_ClrMusic6 = MakeArgb(255, 153, 0, 153);
constexpr Argb g_ClrMic1 = MakeArgb(255, 255, 128, 51);
constexpr Argb g_ClrMic2 = MakeArgb(255, 204, 153, 51);
constexpr Argb g_ClrEffect = MakeArgb(220, 255, 0, 0);
