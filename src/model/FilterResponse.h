#pragma once
// The digital sections that model every filter at 96 kHz, and their level on the unit circle at
// the grid frequencies.

#include <array>

constexpr double kResponseSampleRate = 96000;
constexpr double kCornerRadPerHz = 6.544985e-05;  // a frequency in Hz times this is radians per sample
constexpr int kMaxSections = 4;

// b0 + b1 z^-1 + b2 z^-2 over 1 + a1 z^-1 + a2 z^-2, already divided by a0.
struct BiquadSection {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    bool operator==(const BiquadSection&) const = default;
};
using SectionSet = std::array<BiquadSection, kMaxSections>;  // unused sections stay unity

// The angle of grid frequency i, and its cosine and sine.
double GridOmega(int i);
double GridCos(int i);
double GridSin(int i);

// Level in dB of a section at an angle given by its cosine and sine.
double SectionLevel(const BiquadSection& s, double cosw, double sinw);
// The summed level of sections in series at every grid frequency; false when some level is no
// finite number, as values far outside what the pages allow can make it.
bool SectionsResponse(const BiquadSection* sections, int count, double* levels);

// Peaking band at centreHz; gain in dB, bandwidth in octaves.
BiquadSection PeakingSection(double centreHz, double gainDb, double bandwidth);
// Low (type 1) or high (type 2) shelf of variant 0 or 1; false for any other type or variant.
bool ShelfSection(int type, int variant, double hz, double gainDb, BiquadSection* out);
// High-pass (type 3) or low-pass (type 4) of family 0..2 at slope 0..7; false for anything else.
bool CrossoverSections(int type, int family, int slope, double hz, SectionSet* out);
