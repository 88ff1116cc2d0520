#include "model/FilterResponse.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "model/Filter.h"
#include "model/Tables.h"

namespace {

struct GridTrig {
    // halfSin2 is sin^2(w/2), taken from the sine so that it keeps its digits at the low end of the grid.
    std::array<double, kFreqPointCount> omega, cosw, sinw, halfSin2;
    GridTrig()
    {
        for (int i = 0; i < kFreqPointCount; ++i) {
            omega[i] = 6.2831852 * g_FreqPoints[i] / kResponseSampleRate;
            cosw[i] = std::cos(omega[i]);
            sinw[i] = std::sin(omega[i]);
            const double half = std::sin(omega[i] / 2);
            halfSin2[i] = half * half;
        }
    }
};

const GridTrig& Trig()
{
    static const GridTrig trig;
    return trig;
}

BiquadSection Normalised(double b0, double b1, double b2, double a0, double a1, double a2)
{
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

double GuardedA0(double a0)
{
    return a0 == 0 ? 1e-10 : a0;
}

struct ShelfShape {
    double slope;
    double cornerFactor;
};
// By type (low, high) and variant.
const ShelfShape kShelfShapes[2][2] = {
    {{0.5, 2.0}, {1.3, 1.2727272727}},
    {{0.5, 0.4545454546}, {1.3, 0.76923076923}},
};

constexpr int kCrossoverSlopes = 8;  // 6..48 dB/octave

// Per slope: d_k of the Linkwitz-Riley, Bessel (high-pass only) and Butterworth families, by family number.
const double kSectionD[kCrossoverSlopes][3][kMaxSections] = {
    {{1.0}, {0.70422535}, {0.70422535}},
    {{1.0}, {0.70422535}, {0.70422535}},
    {{1.0, 0.70422535211}, {0.756, 0.72463768}, {1.0, 0.5}},
    {{0.70422535211, 0.70422535211}, {0.96153846, 0.61728395}, {0.92592593, 0.38167939}},
    {{1.0, 0.62, 0.62}, {0.6656, 0.8928571428, 0.54347826}, {1.0, 0.8064616129, 0.3086417953}},
    {{1.0, 0.5, 0.5}, {0.980392156, 0.819672131, 0.490196}, {0.96153846, 0.70422535211, 0.2590673575}},
    {{1.0, 0.453134315, 0.92592592593, 0.453134315},
     {0.5937, 0.943396226415, 0.757575757576, 0.4424778761},
     {1.0, 0.90909090909, 0.625, 0.2222222222}},
    {{0.92592592593, 0.373134315, 0.92592592593, 0.373134315},
     {0.98039216, 0.89285714, 0.70422535, 0.40650406},
     {0.98039216, 0.83333333, 0.55555556, 0.1953125}},
};

const double kBesselHighPassDivisor[kCrossoverSlopes] = {
    1.2683112435, 1.2683112435, 1.2854981442, 1.5006420029, 1.3854981442, 1.5554981442, 1.5554981442, 1.679120141,
};

struct BesselLowPass {
    double divisor;
    double p[kMaxSections];
    double q[kMaxSections];
};
const BesselLowPass kBesselLowPass[kCrossoverSlopes] = {
    {1.3616541287, {1.0}, {0.3333333333}},
    {1.3616541287, {1.0}, {0.3333333333}},
    {1.75567236868, {0.5693712514, 0.430628846}, {0.154812441, 0}},
    {2.1139176749, {0.369, 0.6278294896}, {0.087858766, 0.109408}},
    {1.0, {0.6656, 1.1402, 0.6216}, {0, 0.4128, 0.3245}},
    {1.0, {1.2217, 0.9686, 0.5131}, {0.3887, 0.3505, 0.2756}},
    {1.0, {0.5937, 1.0944, 0.8304, 0.4332}, {0, 0.3395, 0.3011, 0.2381}},
    {3.17961723751,
     {0.117235677, 0.226516664, 0.3067559, 0.3494916166},
     {0.02064747, 0.0259273886, 0.0294683265, 0.031272257}},
};

void BesselLowPassSections(int slope, double hz, SectionSet* out)
{
    const BesselLowPass& table = kBesselLowPass[slope];
    const double t = std::tan(hz / table.divisor * kCornerRadPerHz / 2);
    const double t2 = t * t;
    for (int k = 0; k < kMaxSections; ++k) {
        const double p = table.p[k], q = table.q[k];
        if (p == 0) continue;
        (*out)[k] = Normalised(t2, 2 * t2, t2, p * t + t2 + q, 2 * t2 - 2 * q, t2 - p * t + q);
    }
}

}  // namespace

double GridOmega(int i)
{
    return Trig().omega[i];
}
double GridCos(int i)
{
    return Trig().cosw[i];
}
double GridSin(int i)
{
    return Trig().sinw[i];
}

namespace {

// The squared magnitudes of a section's numerator and denominator at an angle given by its cosine and sine.
inline double NumeratorPower(const BiquadSection& s, double cosw, double sinw)
{
    const double re = s.b0 * cosw + s.b1 + s.b2 * cosw;
    const double im = s.b0 * sinw - s.b2 * sinw;
    return re * re + im * im;
}

inline double DenominatorPower(const BiquadSection& s, double cosw, double sinw)
{
    const double re = cosw + s.a1 + s.a2 * cosw;
    const double im = sinw - s.a2 * sinw;
    return re * re + im * im;
}

// |p0 + p1 z^-1 + p2 z^-2|^2 on the unit circle is k0 + k1 x + k2 x^2 in x = sin^2(w/2). Written
// through p0 + p1 + p2 and p0 - p2, the terms keep their digits when the zeros lie close to z = 1,
// as those of a crossover or a narrow low band do.
struct PowerPolynomial {
    double k0, k1, k2;
    PowerPolynomial(double p0, double p1, double p2)
    {
        const double sum = (p0 + p1) + p2;
        const double diff = p0 - p2;
        k0 = sum * sum;
        k1 = -4 * ((p0 + p2) * sum - diff * diff);
        k2 = 16 * p0 * p2;
    }
    double operator()(double x) const { return k0 + x * (k1 + x * k2); }
};

// ln r for a positive normal r, to within a few units in the last place: r = 2^e m with m in
// [sqrt(1/2), sqrt(2)), and ln m = 2 atanh(t) with t = (m - 1) / (m + 1), |t| < 0.172. Only
// plain arithmetic and no branch, so a whole curve's logarithms go through the vector unit.
// Any other r gives a meaningless value.
inline double LnOfNormal(double r)
{
    constexpr uint64_t kSqrtHalfBits = 0x3fe6a09e667f3bcd;
    constexpr uint64_t kOneBits = 0x3ff0000000000000;
    constexpr uint64_t kTwoTo52Bits = 0x4330000000000000;
    constexpr double kLn2High = 0x1.62e42feep-1;  // 33 bits: exact times any exponent
    constexpr double kLn2Low = 1.908214929270587816e-10;
    const uint64_t bits = std::bit_cast<uint64_t>(r);
    const uint64_t biasedE = (bits - kSqrtHalfBits + kOneBits) >> 52;  // e + 1023
    const double m = std::bit_cast<double>(bits - (biasedE << 52) + kOneBits);
    const double e = std::bit_cast<double>(biasedE | kTwoTo52Bits) - (0x1p52 + 1023);
    const double t = (m - 1) / (m + 1);
    const double t2 = t * t;
    // 2 atanh(t) = 2t + t^3 (2/3 + 2/5 t^2 + 2/7 t^4 + ...); the bracket is taken as its Chebyshev
    // fit of degree 6 in t^2 over |t| < 0.172, within 4e-16 of it and so within 1e-17 of ln m.
    // Summed in pairs, so that the terms do not wait on one another.
    const double t4 = t2 * t2;
    const double series = (0.666666666666667 + 0.39999999999899505 * t2) +
                          t4 * (0.28571428625975487 + 0.2222221113479508 * t2) +
                          t4 * t4 * ((0.18182889125261723 + 0.15331721600556042 * t2) + t4 * 0.14616449685043406);
    return e * kLn2High + (2 * t + (t * t2 * series + e * kLn2Low));
}

constexpr double kTenOverLn10 = 4.3429448190325182765;  // 20 log10(sqrt(r)) = this times ln r

// Nonzero unless r is a positive normal number, whose sign and exponent bits, read as one number,
// lie in 1..2046. Made of integer steps alone, so that a loop over a curve needs no branch.
inline uint64_t OutsideNormalRange(double r)
{
    const uint64_t f = std::bit_cast<uint64_t>(r) >> 52;
    return ((f - 1) | (f + 1)) >> 11;
}

}  // namespace

double SectionLevel(const BiquadSection& s, double cosw, double sinw)
{
    return kTenOverLn10 * std::log(NumeratorPower(s, cosw, sinw) / DenominatorPower(s, cosw, sinw));
}

bool SectionsResponse(const BiquadSection* sections, int count, double* levels)
{
    // The levels of sections in series add: one logarithm of the product serves them all.
    const GridTrig& trig = Trig();
    double num[kFreqPointCount], den[kFreqPointCount];
    for (int i = 0; i < kFreqPointCount; ++i) num[i] = den[i] = 1;
    for (int k = 0; k < count; ++k) {
        const BiquadSection& s = sections[k];
        if (s == BiquadSection{}) continue;  // its polynomials are exactly 1
        const PowerPolynomial n(s.b0, s.b1, s.b2), d(1, s.a1, s.a2);
        for (int i = 0; i < kFreqPointCount; ++i) {
            num[i] *= n(trig.halfSin2[i]);
            den[i] *= d(trig.halfSin2[i]);
        }
    }
    uint64_t outside = 0;
    for (int i = 0; i < kFreqPointCount; ++i) {
        num[i] /= den[i];
        levels[i] = kTenOverLn10 * LnOfNormal(num[i]);
        outside |= OutsideNormalRange(num[i]);
    }
    if (!outside) return true;
    // The product left the range of a double, or rounding took a level near a zero a hair below
    // 0: add the sections' levels one by one.
    bool finite = true;
    for (int i = 0; i < kFreqPointCount; ++i) {
        if (!OutsideNormalRange(num[i])) continue;
        levels[i] = 0;
        for (int k = 0; k < count; ++k) levels[i] += SectionLevel(sections[k], trig.cosw[i], trig.sinw[i]);
        finite = finite && std::isfinite(levels[i]);
    }
    return finite;
}

BiquadSection PeakingSection(double centreHz, double gainDb, double bandwidth)
{
    const double w0 = centreHz * kCornerRadPerHz;
    const double A = std::pow(10.0, gainDb / 40);
    const double sinw0 = std::sin(w0);
    const double alpha = sinw0 * std::sinh(0.34657359 * bandwidth * w0 / sinw0);
    const double a0 = 1 + alpha / A;
    return Normalised(1 + alpha * A, -2 * std::cos(w0), 1 - alpha * A, a0, -2 * std::cos(w0), 1 - alpha / A);
}

bool ShelfSection(int type, int variant, double hz, double gainDb, BiquadSection* out)
{
    if ((type != FILTER_LOW_SHELF && type != FILTER_HIGH_SHELF) || variant < 0 || variant > 1) return false;
    if (gainDb == 0.0) {
        *out = BiquadSection{};
        return true;
    }
    const ShelfShape& shape = kShelfShapes[type - FILTER_LOW_SHELF][variant];
    const double w0 = hz * kCornerRadPerHz * shape.cornerFactor;
    const double A = std::pow(10.0, gainDb / 40);
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / 2 * std::sqrt((A + 1 / A) * (1 / shape.slope - 1) + 2);
    const double beta = 2 * std::sqrt(A) * alpha;
    if (type == FILTER_LOW_SHELF) {
        *out = Normalised(A * ((A + 1) - (A - 1) * c + beta), 2 * A * ((A - 1) - (A + 1) * c),
                          A * ((A + 1) - (A - 1) * c - beta), (A + 1) + (A - 1) * c + beta,
                          -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - beta);
    } else {
        *out = Normalised(A * ((A + 1) + (A - 1) * c + beta), -2 * A * ((A - 1) + (A + 1) * c),
                          A * ((A + 1) + (A - 1) * c - beta), (A + 1) - (A - 1) * c + beta, 2 * ((A - 1) - (A + 1) * c),
                          (A + 1) - (A - 1) * c - beta);
    }
    return true;
}

bool CrossoverSections(int type, int family, int slope, double hz, SectionSet* out)
{
    if ((type != FILTER_HPF && type != FILTER_LPF) || family < 0 || family > 2 || slope < 0 ||
        slope >= kCrossoverSlopes) {
        return false;
    }
    *out = SectionSet{};
    const bool highPass = type == FILTER_HPF;
    if (!highPass && family == FAMILY_BESSEL) {
        BesselLowPassSections(slope, hz, out);
        return true;
    }
    const double* d = kSectionD[slope][family];
    if (highPass && family == FAMILY_BESSEL) hz /= kBesselHighPassDivisor[slope];
    const double w0 = hz * kCornerRadPerHz;
    const double c = std::cos(w0), s = std::sin(w0), t = std::tan(w0 / 2);
    for (int k = 0; k < kMaxSections; ++k) {
        if (d[k] == 0) continue;
        const double alpha = s * d[k];
        const double a0 = GuardedA0(1 + alpha);
        if (highPass) {
            (*out)[k] = Normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, a0, -2 * c, 1 - alpha);
        } else {
            (*out)[k] = Normalised((1 - c) / 2, 1 - c, (1 - c) / 2, a0, -2 * c, 1 - alpha);
        }
    }
    if (slope % 2 == 0) {  // odd orders: 6, 18, 30, 42 dB/octave
        if (highPass) {
            (*out)[0] = Normalised(1, -1, 0, GuardedA0(d[0] * t + 1), d[0] * t - 1, 0);
        } else {
            (*out)[0] = Normalised(t, t, 0, GuardedA0(t + d[0]), t - d[0], 0);
        }
    }
    return true;
}

namespace {

// Below 1 Hz a corner has no meaning for the maths.
double CornerHz(int hz)
{
    return hz < 1 ? 1.0 : static_cast<double>(hz);
}

}  // namespace

bool CFilter::ComputePeakingResponse()
{
    // A bandwidth outside the table comes only from a bad record.
    if (GetBandwidthCode() < 0 || GetBandwidthCode() >= kQTableSize) return false;
    const double centre = g_FreqPoints[FreqToIndex(m_nFrequency)];
    const BiquadSection section = PeakingSection(centre, m_dGain, m_dBandwidth);
    return SectionsResponse(&section, 1, m_Response.data());
}

bool CFilter::ComputeShelfResponse()
{
    BiquadSection section;
    if (!ShelfSection(m_nType, m_nSlope, CornerHz(m_nFrequency), m_dGain, &section)) return false;
    return SectionsResponse(&section, 1, m_Response.data());
}

bool CFilter::ComputeCrossoverResponse()
{
    SectionSet sections;
    if (!CrossoverSections(m_nType, m_nFamily, m_nSlope, CornerHz(m_nFrequency), &sections)) return false;
    return SectionsResponse(sections.data(), kMaxSections, m_Response.data());
}

bool CFilter::ComputeHighPassResponse()
{
    return ComputeCrossoverResponse();
}

bool CFilter::ComputeLowPassResponse()
{
    return ComputeCrossoverResponse();
}

void CFilter::HoldResponse(bool hold)
{
    m_bResponseHeld = hold;
    if (!hold) UpdateResponse();
}

void CFilter::UpdateResponse()
{
    if (m_bResponseHeld) return;
    // Gain codes run from 0 to 400 (-20..+20 dB); any other comes only from a bad record.
    const bool gainInRange = GetGainCode() >= 0 && GetGainCode() <= 2 * kGainCodeFlat;
    bool computed = false;
    switch (m_nType) {
    case FILTER_PEQ: computed = !IsBypassed() && gainInRange && ComputePeakingResponse(); break;
    case FILTER_LOW_SHELF:
    case FILTER_HIGH_SHELF: computed = !IsBypassed() && gainInRange && ComputeShelfResponse(); break;
    case FILTER_HPF:  // the crossover filters ignore both bypass flags
        computed = m_nFrequency != 20 && m_nSlope != kSlopeOff && ComputeHighPassResponse();
        break;
    case FILTER_LPF: computed = m_nFrequency != 20000 && m_nSlope != kSlopeOff && ComputeLowPassResponse(); break;
    default:  // only a bad record gives another type
        break;
    }
    if (!computed) m_Response.fill(0.0);
    for (int i = 0; i < kFreqPointCount; ++i) m_Curve[i + 1].y = DbToPixel(m_Response[i], m_nPlotHeight) + kPlotTop;
}
