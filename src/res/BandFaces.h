#pragma once
// The band faces both equaliser pages put on their rows, and the sizes they are drawn at by
// ButtonSkins.cpp and SliderSkins.cpp. A button takes its face's size whenever it redraws, so the
// pages place these controls at the sizes drawn: a shelf slope list in a band's Q field, a bypass
// lamp under a band column.

#include <QSize>

constexpr QSize kShelfList{38, 16};
constexpr QSize kBypassLamp{22, 18};

// A band's bypass lamp: off (band active) normal and hover, on (bypassed) normal and hover.
constexpr int kBypassOff = 8830, kBypassOffHover = 8831, kBypassOn = 8832, kBypassOnHover = 8833;
// The first band's gain slider channel, which carries the scale.
constexpr int kBandChannel = 610;
// The output page's band slider thumbs: normal, active, and grey for a band outside the pass band.
constexpr int kBandThumb = 611, kBandThumbActive = 613, kBandThumbOutside = 612;
