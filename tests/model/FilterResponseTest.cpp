/*
 * Checks computed filter curves against independent calculations. DirectLevel evaluates a
 * section's transfer function, and both single sections and whole curves have to agree with it
 * over the frequency grid; peaking and shelf sections are also compared with their analog
 * prototypes through Bilinear. Further tests go through CFilter, set up by MakeBand, for fixed
 * decibel values, for settings that must be exactly flat and for input outside the normal ranges.
 * The random tests use fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <random>

#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/FilterResponse.h"
#include "model/ModelState.h"

namespace {

using Complex = std::complex<double>;

class FilterResponseTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
};

// The section's transfer function evaluated directly at z = e^(j w), in extended precision so
// that the reference does not share the cancellation near a zero on the unit circle.
double DirectLevel(const BiquadSection& s, int i)
{
    using LongComplex = std::complex<long double>;
    // Computed once, on the first call: the grid is the same for every section, and these
    // exponentials would otherwise be repeated for each section and point.
    static const auto kZi = [] {
        std::array<LongComplex, kFreqPointCount> zi;
        for (int k = 0; k < kFreqPointCount; ++k)
            zi[k] = std::exp(LongComplex(0, -static_cast<long double>(GridOmega(k))));
        return zi;
    }();
    const LongComplex zi = kZi[i];
    const long double b0 = s.b0, b1 = s.b1, b2 = s.b2, a1 = s.a1, a2 = s.a2;
    // The leading 1 stands in for a0, so the coefficients must already be divided by it. zi is
    // 1/z, one sample of delay.
    const LongComplex h = (b0 + b1 * zi + b2 * zi * zi) / (1.0L + a1 * zi + a2 * zi * zi);
    return static_cast<double>(20 * std::log10(std::abs(h)));
}

// The analog prototype of a band, through the bilinear transform prewarped at its corner w0.
Complex Bilinear(double w, double w0)
{
    const Complex zi = std::exp(Complex(0, -w));
    // For zi = e^(-jw) the quotient (1 - zi) / (1 + zi) is j tan(w / 2), so w = w0 gives s = j,
    // the corner of the prototype.
    return (1.0 - zi) / ((1.0 + zi) * std::tan(w0 / 2));
}

// A failed ASSERT leaves only this helper, not the calling test, so later sections are still
// checked; the text in what tells their reports apart.
void ExpectSectionMatches(const BiquadSection& s, const char* what)
{
    for (int i = 0; i < kFreqPointCount; ++i) {
        const double direct = DirectLevel(s, i);
        // Far below the plot, near a zero on the unit circle, the formula itself loses digits.
        if (direct < -80) continue;
        ASSERT_NEAR(SectionLevel(s, GridCos(i), GridSin(i)), direct, 1e-9) << what << " at grid point " << i;
    }
}

TEST_F(FilterResponseTest, EverySectionMatchesItsTransferFunction)
{
    std::mt19937 random(20261221);
    std::uniform_real_distribution<double> hz(20, 20000), gain(-12, 12), octaves(0.05, 3.0);
    for (int trial = 0; trial < 12; ++trial) {
        // The three draws share one generator, so adding or reordering a draw changes the values
        // of all later trials.
        const double f = hz(random), g = gain(random), bw = octaves(random);
        const BiquadSection peaking = PeakingSection(f, g, bw);
        ExpectSectionMatches(peaking, "peaking");
        for (int type : {FILTER_LOW_SHELF, FILTER_HIGH_SHELF}) {
            for (int variant : {0, 1}) {
                BiquadSection shelf;
                ASSERT_TRUE(ShelfSection(type, variant, f, g, &shelf));
                ExpectSectionMatches(shelf, "shelf");
            }
        }
        for (int type : {FILTER_HPF, FILTER_LPF}) {
            for (int family = 0; family <= 2; ++family) {
                // Slopes 0 to 7 filter; from 8 on a crossover filter is flat, which FlatFilters
                // covers.
                for (int slope = 0; slope < 8; ++slope) {
                    SectionSet sections;
                    ASSERT_TRUE(CrossoverSections(type, family, slope, f, &sections));
                    for (const BiquadSection& s : sections) ExpectSectionMatches(s, "crossover");
                }
            }
        }
    }
}

// A whole filter's curve against the sum of its sections' transfer functions, down to corners
// far below the grid, where the sections' zeros and poles crowd z = 1.
void ExpectCurveMatches(const BiquadSection* sections, int count, const char* what)
{
    double levels[kFreqPointCount];
    ASSERT_TRUE(SectionsResponse(sections, count, levels)) << what;
    for (int i = 0; i < kFreqPointCount; ++i) {
        double direct = 0;
        // Sections in series multiply their gains, so their decibels add.
        for (int k = 0; k < count; ++k) direct += DirectLevel(sections[k], i);
        ASSERT_NEAR(levels[i], direct, 1e-9) << what << " at grid point " << i;
    }
}

TEST_F(FilterResponseTest, CurvesMatchTheirTransferFunctions)
{
    std::mt19937 random(1221);
    // Plus and minus 20 dB are the two ends of the gain codes, 400 and 0.
    std::uniform_real_distribution<double> decades(0, 3), gain(-20, 20), octaves(0.05, 3.0);
    for (int trial = 0; trial < 40; ++trial) {
        // The first eight trials take 1, 4 and so on up to 22 Hz, nearly all below the grid's
        // start at 19.7 Hz. The others spread evenly over the three decades from 20 Hz to 20 kHz,
        // so low corners are tried as often as high ones.
        const double f = trial < 8 ? 1 + 3 * trial : 20 * std::pow(10.0, decades(random));
        const double g = gain(random), bw = octaves(random);
        const BiquadSection peaking = PeakingSection(f, g, bw);
        ExpectCurveMatches(&peaking, 1, "peaking");
        for (int type : {FILTER_LOW_SHELF, FILTER_HIGH_SHELF}) {
            BiquadSection shelf;
            ASSERT_TRUE(ShelfSection(type, trial % 2, f, g, &shelf));
            ExpectCurveMatches(&shelf, 1, "shelf");
        }
        for (int type : {FILTER_HPF, FILTER_LPF}) {
            for (int family = 0; family <= 2; ++family) {
                for (int slope = 0; slope < 8; ++slope) {
                    SectionSet sections;
                    ASSERT_TRUE(CrossoverSections(type, family, slope, f, &sections));
                    // All kMaxSections entries are passed for every slope, so entries that a
                    // gentle slope does not need must still be usable sections: one with no output
                    // at all would make SectionsResponse return false.
                    ExpectCurveMatches(sections.data(), kMaxSections, "crossover");
                }
            }
        }
    }
}

TEST_F(FilterResponseTest, CurveLevelsOverTheWholeRangeOfADouble)
{
    // A plain gain b0 has the level 20 log10(b0) at every grid point, from products far apart in
    // size to those that leave the range of a double and are added section by section.
    struct Case {
        double b0;
        int count;
    };
    // Four sections of 1e-100 multiply to 1e-400 and four of 1e100 to 1e400, both outside the
    // range of a double, though their levels of -8000 and 8000 dB are ordinary numbers. 1.4142 and
    // 1.4143 lie just either side of the square root of 2.
    const Case kCases[] = {
        {1.0, 1},    {2.0, 1},   {0.5, 1},    {1.4142, 1}, {0.7071, 1}, {1.4143, 1}, {0.9999999, 1},
        {1e-150, 1}, {1e150, 1}, {1e-100, 4}, {1e100, 4},  {1e-77, 4},  {3e-5, 4},
    };
    for (const Case& c : kCases) {
        // With the other four coefficients at zero the transfer function is b0 at every frequency.
        const BiquadSection gain{c.b0, 0, 0, 0, 0};
        const SectionSet sections = {gain, gain, gain, gain};
        const double dB = c.count * 20 * std::log10(c.b0);
        double levels[kFreqPointCount];
        ASSERT_TRUE(SectionsResponse(sections.data(), c.count, levels)) << c.b0;
        // The tolerance grows with the level, to 8e-9 at 8000 dB, but stays at 1e-12 near 0 dB,
        // where a purely relative one would shrink to nothing.
        for (double level : levels) ASSERT_NEAR(level, dB, 1e-12 * std::max(1.0, std::abs(dB))) << c.b0;
    }

    const BiquadSection silent{0, 0, 0, 0, 0};
    double levels[kFreqPointCount];
    // A gain of zero has no finite level in decibels, so the function has to report failure.
    EXPECT_FALSE(SectionsResponse(&silent, 1, levels));
}

TEST_F(FilterResponseTest, PeakingAndShelvesFollowTheirAnalogPrototypes)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> hz(20, 20000), gain(-12, 12), octaves(0.05, 3.0);
    for (int trial = 0; trial < 100; ++trial) {
        const double f = hz(random), g = gain(random), bw = octaves(random);
        // A is the square root of the linear gain: 10^(g / 40) squared is 10^(g / 20).
        const double A = std::pow(10.0, g / 40);

        const double w0 = f * kCornerRadPerHz;
        // 0.34657359 is ln(2) / 2, which turns a width in octaves into the argument of sinh, and
        // w0 / sin(w0) makes up for the narrowing by the bilinear transform. At low frequencies
        // one octave gives invQ = 2 * sinh(0.3466) = 0.707, a Q of 1.414.
        const double alpha = std::sin(w0) * std::sinh(0.34657359 * bw * w0 / std::sin(w0));
        const double invQ = 2 * alpha / std::sin(w0);
        const BiquadSection peaking = PeakingSection(f, g, bw);
        for (int i = 0; i < kFreqPointCount; i += 8) {
            const Complex s = Bilinear(GridOmega(i), w0);
            // At the centre s = j, so s * s + 1 vanishes and the quotient is A * A, which is g
            // decibels.
            const Complex h = (s * s + s * A * invQ + 1.0) / (s * s + s * invQ / A + 1.0);
            ASSERT_NEAR(SectionLevel(peaking, GridCos(i), GridSin(i)), 20 * std::log10(std::abs(h)), 1e-9);
        }

        // The factor moves the corner away from the set frequency: at 1000 Hz the low shelf of
        // variant 0 turns at 2000 Hz and the high shelf at about 455 Hz. The slope sets how steep
        // the shelf is.
        const struct {
            int type;
            int variant;
            double slope;
            double factor;
        } kShelves[] = {{FILTER_LOW_SHELF, 0, 0.5, 2.0},
                        {FILTER_LOW_SHELF, 1, 1.3, 1.2727272727},
                        {FILTER_HIGH_SHELF, 0, 0.5, 0.4545454546},
                        {FILTER_HIGH_SHELF, 1, 1.3, 0.76923076923}};
        for (const auto& shelf : kShelves) {
            BiquadSection section;
            ASSERT_TRUE(ShelfSection(shelf.type, shelf.variant, f, g, &section));
            const double sw0 = f * kCornerRadPerHz * shelf.factor;
            // The damping term of the prototype: with a slope of 1 the first part drops out and k
            // is sqrt(2 * A).
            const double k = std::sqrt((A + 1 / A) * (1 / shelf.slope - 1) + 2) * std::sqrt(A);
            for (int i = 0; i < kFreqPointCount; i += 8) {
                const Complex s = Bilinear(GridOmega(i), sw0);
                // At s = 0 the low shelf gives A * A, the full gain, and for large s it gives 1,
                // or 0 dB; the high shelf does the reverse.
                const Complex h = shelf.type == FILTER_LOW_SHELF ? A * (s * s + k * s + A) / (A * s * s + k * s + 1.0)
                                                                 : A * (A * s * s + k * s + 1.0) / (s * s + k * s + A);
                ASSERT_NEAR(SectionLevel(section, GridCos(i), GridSin(i)), 20 * std::log10(std::abs(h)), 1e-9)
                    << shelf.type << "/" << shelf.variant;
            }
        }
    }
}

// For a shelf the slope selects the variant, 0 or 1; for a crossover filter it is the steepness.
// No plot rectangle is set, as the response does not depend on one.
void MakeBand(CFilter& f, int type, int slope, int family, int hz, int gainCode, int bandwidthCode)
{
    f.SetType(type);
    if (type >= FILTER_HPF) f.SetHandleMode(0);
    f.SetFamily(family, false);
    f.SetSlope(slope, false);
    f.SetFrequency(hz, false);
    f.SetBandwidthCode(bandwidthCode);
    f.SetGainCode(gainCode);
}

TEST_F(FilterResponseTest, WorkedValues)
{
    struct Case {
        const char* name;
        int type, slope, family, hz, gainCode, bandwidthCode, index;
        double dB;
    };
    // Grid index 0 is 19.7 Hz, 136 is 1 kHz and 240 about 20 kHz. The low shelf already has 4.76
    // of its 6 dB at 1 kHz, not half, because its corner is moved up to 2 kHz. A Linkwitz-Riley 24
    // filter is two Butterworth 12 filters in series, which doubles the loss at the corner to
    // about 6 dB.
    const Case kCases[] = {
        {"low shelf 6dB/oct at 19.7 Hz", FILTER_LOW_SHELF, 0, 0, 1000, 260, 115, 0, 6.0},
        {"low shelf at 1 kHz", FILTER_LOW_SHELF, 0, 0, 1000, 260, 115, 136, 4.76},
        {"low shelf at 20 kHz", FILTER_LOW_SHELF, 0, 0, 1000, 260, 115, 240, 0.05},
        {"high shelf at 19.7 Hz", FILTER_HIGH_SHELF, 0, 0, 1000, 260, 115, 0, 0.01},
        {"high shelf at 1 kHz", FILTER_HIGH_SHELF, 0, 0, 1000, 260, 115, 136, 4.93},
        {"high shelf at 20 kHz", FILTER_HIGH_SHELF, 0, 0, 1000, 260, 115, 240, 6.00},
        {"Butterworth 12 low-pass", FILTER_LPF, 1, FAMILY_BUTTERWORTH, 1000, 200, 0, 136, -2.97},
        {"Linkwitz-Riley 24 low-pass", FILTER_LPF, 3, FAMILY_LINKWITZ_RILEY, 1000, 200, 0, 136, -5.95},
        {"Bessel 12 low-pass", FILTER_LPF, 1, FAMILY_BESSEL, 1000, 200, 0, 136, -3.01},
        {"Linkwitz-Riley 6 high-pass", FILTER_HPF, 0, FAMILY_LINKWITZ_RILEY, 1000, 200, 0, 136, -3.01},
        {"Linkwitz-Riley 12 high-pass", FILTER_HPF, 1, FAMILY_LINKWITZ_RILEY, 1000, 200, 0, 136, -6.02},
    };
    for (const Case& c : kCases) {
        CFilter f;
        MakeBand(f, c.type, c.slope, c.family, c.hz, c.gainCode, c.bandwidthCode);
        // The tolerance is half a unit in the second decimal, the precision of the table.
        EXPECT_NEAR(f.GetResponse()[c.index], c.dB, 0.005) << c.name;
    }

    CFilter peq;  // 1000 Hz, +6 dB, one octave
    MakeBand(peq, FILTER_PEQ, 0, 0, 1000, 260, 95);
    EXPECT_NEAR(peq.GetResponse()[136], 6.0, 1e-9);
    CFilter offGrid;  // a PEQ takes the nearest grid frequency as its centre, a shelf its own
    MakeBand(offGrid, FILTER_PEQ, 0, 0, 1003, 260, 95);
    // The curves can be compared exactly because both centres become the same grid frequency:
    // neighbouring grid points are about 3% apart, and 1003 Hz is only 0.3% from 1 kHz.
    EXPECT_EQ(offGrid.GetResponse(), peq.GetResponse());
    CFilter shelf, shelfOff;
    MakeBand(shelf, FILTER_LOW_SHELF, 0, 0, 1000, 260, 95);
    MakeBand(shelfOff, FILTER_LOW_SHELF, 0, 0, 1003, 260, 95);
    EXPECT_NE(shelf.GetResponse()[136], shelfOff.GetResponse()[136]);
}

bool IsFlat(const CFilter& f)
{
    for (double level : f.GetResponse()) {
        // Flat means exactly zero, so a rounding residue from a calculated unity gain would count
        // as not flat.
        if (level != 0.0) return false;
    }
    return true;
}

TEST_F(FilterResponseTest, FlatFilters)
{
    struct Case {
        const char* name;
        int type, slope, family, hz, gainCode;
        bool bypass;
        bool flat;
    };
    // Bypass flattens PEQ and shelf bands but not a crossover filter, which is off at its end
    // frequency or at slope 8. Settings without a filter of their own, such as shelf variant 2,
    // family 3 or type 7, must also come out flat.
    const Case kCases[] = {
        {"high-pass at 20 Hz", FILTER_HPF, 3, FAMILY_BESSEL, 20, 200, false, true},
        {"low-pass at 20 kHz", FILTER_LPF, 3, FAMILY_BUTTERWORTH, 20000, 200, false, true},
        {"high-pass at slope 8", FILTER_HPF, 8, FAMILY_LINKWITZ_RILEY, 100, 200, false, true},
        {"low-pass at slope 8", FILTER_LPF, 8, FAMILY_BESSEL, 1000, 200, false, true},
        {"bypassed high-pass", FILTER_HPF, 1, FAMILY_BUTTERWORTH, 100, 200, true, false},
        {"bypassed PEQ", FILTER_PEQ, 0, 0, 1000, 290, true, true},
        {"bypassed shelf", FILTER_HIGH_SHELF, 1, 0, 5000, 290, true, true},
        {"shelf at 0 dB", FILTER_LOW_SHELF, 1, 0, 500, 200, false, true},
        {"PEQ at 0 dB", FILTER_PEQ, 0, 0, 500, 200, false, true},
        {"shelf variant 2", FILTER_LOW_SHELF, 2, 0, 500, 260, false, true},
        {"crossover slope 9", FILTER_HPF, 9, FAMILY_BUTTERWORTH, 500, 200, false, true},
        {"crossover family 3", FILTER_LPF, 3, 3, 500, 200, false, true},
        {"type 7", 7, 0, 0, 500, 260, false, true},
    };
    for (const Case& c : kCases) {
        CFilter f;
        MakeBand(f, c.type, c.slope, c.family, c.hz, c.gainCode, 95);
        f.SetBypass(c.bypass);
        EXPECT_EQ(IsFlat(f), c.flat) << c.name;
    }
}

TEST_F(FilterResponseTest, OutOfRangeValuesGiveFiniteResults)
{
    // A low-pass at 0 Hz is taken at 1 Hz; a gain code outside 0..400 or a bandwidth code outside
    // the table gives a flat band; a shelf far above the audio range stays finite; the curve of a
    // plot of size 0 lies on one line.
    CFilter lowPass;
    MakeBand(lowPass, FILTER_LPF, 7, FAMILY_BESSEL, 0, 200, 0);
    CFilter at1Hz;
    MakeBand(at1Hz, FILTER_LPF, 7, FAMILY_BESSEL, 1, 200, 0);
    CFilter negative;
    MakeBand(negative, FILTER_LPF, 1, FAMILY_BUTTERWORTH, -300, 200, 0);
    for (const CFilter* f : {&lowPass, &at1Hz, &negative}) {
        for (double level : f->GetResponse()) EXPECT_TRUE(std::isfinite(level));
    }
    EXPECT_EQ(lowPass.GetResponse(), at1Hz.GetResponse());

    CFilter shelf;
    // Taken literally, code 32000 would be (32000 - 200) / 10 = 3180 dB.
    MakeBand(shelf, FILTER_HIGH_SHELF, 1, 0, 5000, 32000, 0);
    EXPECT_TRUE(IsFlat(shelf));
    CFilter wideShelf;
    MakeBand(wideShelf, FILTER_LOW_SHELF, 1, 0, 32767, 320, 0);
    for (double level : wideShelf.GetResponse()) EXPECT_TRUE(std::isfinite(level));

    // 296 is one past the widest code, 295 for three octaves, and the last two are the ends of a
    // 16-bit value. Such codes have no Q to show either, so the text is empty.
    for (int code : {-2, 296, -32768, 32767}) {
        CFilter peq;
        MakeBand(peq, FILTER_PEQ, 0, 0, 1000, 260, code);
        EXPECT_TRUE(IsFlat(peq)) << code;
        EXPECT_EQ(peq.FormatQ(), "") << code;
    }

    CFilter sized;
    MakeBand(sized, FILTER_PEQ, 0, 0, 1000, 320, 95);
    sized.SetCurveRect({0, 0, 0, 0});
    // With a height of 0 a decibel takes up no pixels, so the +12 dB peak lands on the same row as
    // 0 dB.
    for (const Point& p : sized.GetCurve()) EXPECT_EQ(p.y, kPlotTop);
}

}  // namespace
