/*
 * Keeps one filter's values and turns them into codes, report texts and a frequency that is
 * stepped toward its target. A typical edit stores its value under g_LinkLock, moves the handles
 * that depend on it, recomputes the response and sets the change mark from g_bOnline, so an
 * offline edit leaves the mark clear. The frequency exists twice: m_nFrequency is the target,
 * m_nSentFrequency follows it, and StepSentFrequency closes the gap an edit leaves open. Setters
 * call one another while holding the lock, which works only because the mutex is recursive.
 */
#include "model/Filter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>

#include "model/DataDefine.h"
#include "model/ModelLock.h"
#include "model/TextPair.h"
#include "model/ValueRanges.h"

namespace {

constexpr int kShelfFrequencyLimit = 2000;  // low shelves at most, high shelves at least this

using Lock = std::lock_guard<std::recursive_mutex>;

// A code from a double that may be far out of range (a value set in its own units).
int TruncToInt(double x)
{
    // Both limits are tested before the cast, since casting a double outside the int range is
    // undefined. A NaN fails the comparison too and becomes 0.
    if (!(x > std::numeric_limits<int>::min())) return x != x ? 0 : std::numeric_limits<int>::min();
    if (!(x < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(x);
}

std::string Printf(const char* format, double value)
{
    // snprintf cuts a longer number to 63 characters and still terminates it.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string PrintInt(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

CFilter::CFilter() = default;

CFilter::~CFilter()
{
    // A filter destroyed while marked must leave the shared count, or MarkedCount would stay above
    // zero for good.
    SetChangeMark(0);
}

void CFilter::Mark()
{
    SetChangeMark(g_bOnline.load());
}

void CFilter::SetChangeMark(int mark)
{
    // The exchange returns the old mark in one atomic step, so two threads can't both count the
    // same transition. Only a move between zero and nonzero changes s_nMarked; 1 to 2 leaves it
    // alone.
    const int was = m_nChangeMark.exchange(mark);
    if ((was != 0) != (mark != 0)) s_nMarked += mark != 0 ? 1 : -1;
}

int CFilter::GetGainCode() const
{
    if (IsBypassed()) return kGainCodeFlat;
    // Tenths of a dB above -20, rounded: -3.2 dB gives 168 + 0.5, cut to 168.
    return TruncToInt((m_dGain + 20) * 100 / 10 + 0.5);
}

// Inverse of SetBandwidthCode: code 115 is stored as 1.2 octaves, and 1.15 / 0.01 + 0.05 is cut
// back to 115 even if the quotient lands just below it.
int CFilter::GetBandwidthCode() const
{
    // 0.05 is added, not 0.5: a bandwidth between two codes takes the lower one.
    return TruncToInt((m_dBandwidth - 0.05) / 0.01 + 0.05);
}

// Inverse of SetEqTypeCode: a high shelf with slope 1 gives 4. The crossover types give 0, like a
// parametric band.
int CFilter::GetEqTypeCode() const
{
    if (m_nType == FILTER_LOW_SHELF) return 1 + m_nSlope;
    if (m_nType == FILTER_HIGH_SHELF) return 3 + m_nSlope;
    return 0;
}

void CFilter::PlaceByMode()
{
    if (m_nHandleMode)
        PlacePointHandle();
    else
        PlaceCrossoverHandle();
}

// Without notify, target and sent frequency both become hz and no mark is set. With notify, a gap
// may remain between them for StepSentFrequency to close.
void CFilter::SetFrequency(int hz, bool notify)
{
    Lock lock(g_LinkLock);
    if (!notify) {
        m_nFrequency = m_nSentFrequency = hz;
    } else {
        m_nFrequency = hz;
        if (m_nHandleMode) {
            if (!g_bOnline) m_nSentFrequency = hz;
        } else if (m_pLinkedSlider) {
            m_pLinkedSlider->FollowFrequency(hz);
        }
        // Keeps the divisions below from dividing by zero.
        if (m_nSentFrequency <= 0) m_nSentFrequency = 20;
        // Online, a change within an octave is taken over at once; a larger one is stepped.
        if (m_nFrequency >= m_nSentFrequency) {
            // Integer division: from 1000, a target of 1999 gives 1 and is taken at once, while
            // 2000 gives 2 and is left to the steps.
            if (m_nFrequency / m_nSentFrequency < 2) m_nSentFrequency = m_nFrequency;
        } else if (m_nHandleMode && static_cast<double>(m_nFrequency) / m_nSentFrequency >= 0.5) {
            m_nSentFrequency = m_nFrequency;
        }
        // A crossover going down is not caught by the branches above, so offline it takes the
        // target here.
        if (!m_nHandleMode && !g_bOnline) m_nSentFrequency = m_nFrequency;
    }
    PlaceByMode();
    UpdateResponse();
    if (notify) Mark();
}

void CFilter::SetSentFrequency(int hz)
{
    Lock lock(g_LinkLock);
    m_nSentFrequency = hz;
}

void CFilter::TakeMarkIntoStore()
{
    Lock lock(g_LinkLock);
    MarkAsStored(m_nChangeMark);
}

// Until the target is reached the filter stays marked; the call that finds both frequencies equal
// sets the caller's mark. From 20 to 1000 the sent frequency runs 40, 80, 160, 320, 640, 1000;
// from 1000 to 100 it runs 500, 250, 125, 100.
void CFilter::StepSentFrequency(int mark)
{
    Lock lock(g_LinkLock);
    if (m_nSentFrequency == m_nFrequency) {
        SetChangeMark(mark);
        return;
    }
    // Only a record holding frequency 0 leaves nothing to step from.
    if (m_nSentFrequency <= 0) m_nSentFrequency = 20;
    if (m_nFrequency / m_nSentFrequency >= 2) {
        m_nSentFrequency *= 2;
    } else if (static_cast<double>(m_nFrequency) / m_nSentFrequency > 0.5) {
        m_nSentFrequency = m_nFrequency;
    } else if (m_nSentFrequency / 2 >= 1) {
        m_nSentFrequency /= 2;
    } else {
        m_nSentFrequency = m_nFrequency;  // a target below 1 Hz: halving would never reach it
    }
    if (!m_nChangeMark) SetChangeMark(1);
}

void CFilter::SetGainCode(int code)
{
    // Code 200 gives exactly 0.0, which SetGain turns into a bypass.
    SetGain(code * 0.1 - 20);
}

void CFilter::SetGain(double dB)
{
    Lock lock(g_LinkLock);
    m_dGain = dB;
    if (m_dGain == 0.0) {
        m_bBypass = true;
    } else {
        m_bBypass = false;
        m_bEqBypass = false;
    }
    // Only the point handle's height depends on the gain; a crossover handle stays where it is.
    if (m_nHandleMode) PlacePointHandle();
    UpdateResponse();
    Mark();
}

void CFilter::SetBandwidthCode(int code)
{
    SetBandwidth(code * 0.01 + 0.05);
}

void CFilter::SetBandwidthCodeDragged(int code)
{
    SetBandwidthCode(code);
}

void CFilter::SetBandwidth(double octaves)
{
    Lock lock(g_LinkLock);
    m_dBandwidth = octaves;
    if (m_nHandleMode) PlaceBandwidthHandles();
    UpdateResponse();
    Mark();
}

void CFilter::SetSlope(int slope, bool notify)
{
    Lock lock(g_LinkLock);
    m_nSlope = slope;
    // A Bessel crossover has no 6 dB/octave form.
    if ((m_nType == FILTER_HPF || m_nType == FILTER_LPF) && slope == 0 && m_nFamily == FAMILY_BESSEL) {
        m_nFamily = FAMILY_BUTTERWORTH;
    }
    UpdateResponse();
    if (notify) Mark();
}

void CFilter::SetFamily(int family, bool notify)
{
    Lock lock(g_LinkLock);
    m_nFamily = family;
    UpdateResponse();
    if (notify) Mark();
}

void CFilter::SetType(int type)
{
    Lock lock(g_LinkLock);
    m_nType = type;
    // A low-pass is stepped down from the top of the range instead of up from the default of 20
    // Hz.
    if (type == FILTER_LPF) m_nSentFrequency = 20000;
    UpdateResponse();
    Mark();
}

void CFilter::ApplyShelfFrequencyRule()
{
    if ((m_nType == FILTER_LOW_SHELF && m_nFrequency > kShelfFrequencyLimit) ||
        (m_nType == FILTER_HIGH_SHELF && m_nFrequency < kShelfFrequencyLimit)) {
        // Goes through SetFrequency so that the move is marked and stepped like an edit: a low
        // shelf at 5000 Hz comes down to 2000, a high shelf at 500 goes up to 2000.
        SetFrequency(kShelfFrequencyLimit, true);
    }
}

void CFilter::SetEqType(int t)
{
    if (t < 0 || t > 2) return;
    Lock lock(g_LinkLock);
    m_nType = t;
    ApplyShelfFrequencyRule();
    PlacePointHandle();
    UpdateResponse();
    Mark();
}

void CFilter::SetEqTypeCode(int code)
{
    if (code < 0 || code > 4) return;
    Lock lock(g_LinkLock);
    if (code == 0) {
        m_nType = FILTER_PEQ;
    } else {
        m_nType = code <= 2 ? FILTER_LOW_SHELF : FILTER_HIGH_SHELF;
        // Codes 1 and 3 give slope 0, codes 2 and 4 slope 1. Code 0 leaves the slope as it was.
        m_nSlope = (code - 1) % 2;
    }
    // Must follow the type change, since the rule reads m_nType. The handle is placed again
    // afterwards because the label box also depends on the type.
    ApplyShelfFrequencyRule();
    PlacePointHandle();
    UpdateResponse();
    Mark();
}

// A call with either flag first ends an equaliser-wide bypass on this band. A call that returns
// early sets no mark.
void CFilter::SetBypass(bool flag)
{
    Lock lock(g_LinkLock);
    // A band at 0 dB stays bypassed: only a gain change takes it out.
    if (m_bEqBypass) {
        m_bEqBypass = false;
        if (m_dGain == 0.0) return;
    } else if (m_bBypass == flag || m_dGain == 0.0) {
        return;
    }
    m_bBypass = flag;
    if (!flag) m_bEqBypass = false;
    PlaceByMode();
    UpdateResponse();
    Mark();
}

// Expects true and false to alternate: a second true would save the bypass the first one set. No
// change mark is set here.
void CFilter::SetEqBypass(bool flag)
{
    Lock lock(g_LinkLock);
    if (flag) {
        m_bSavedEqBypass = m_bEqBypass;
        m_bEqBypass = true;
    } else {
        m_bEqBypass = m_bSavedEqBypass;
    }
    // A band with its own bypass is flat either way, so nothing on the graph moves.
    if (!m_bBypass) {
        PlaceByMode();
        UpdateResponse();
    }
}

void CFilter::ResetBand(int hz)
{
    Lock lock(g_LinkLock);
    m_nType = FILTER_PEQ;
    m_nSlope = 0;
    m_nFrequency = m_nSentFrequency = hz;
    // Equals bandwidth code 112.
    m_dBandwidth = 1.17;
    m_dGain = 0.0;
    m_bBypass = true;
    PlacePointHandle();
    UpdateResponse();
}

void CFilter::SetFrequencyLocked(bool locked)
{
    m_bFrequencyLocked = locked;
    // The label box is narrower for a locked band.
    PlacePointHandle();
}

// Copies the sound settings only. Band index, plot size, handle mode, linked slider and change
// mark stay this filter's own, and the copy itself sets no mark.
void CFilter::CopyFrom(const CFilter& other)
{
    Lock lock(g_LinkLock);
    m_nType = other.m_nType;
    m_nFrequency = other.m_nFrequency;
    m_nSentFrequency = other.m_nFrequency;  // the target, even while the other band is stepping
    m_dGain = other.m_dGain;
    m_bBypass = other.m_bBypass;
    m_bEqBypass = other.m_bEqBypass;
    m_dBandwidth = other.m_dBandwidth;
    m_nFamily = other.m_nFamily;
    m_nSlope = other.m_nSlope;
    PlaceByMode();
    UpdateResponse();
}

std::string CFilter::FormatFrequency() const
{
    return PrintInt("%dHz", kFrequencyRange.Clamp(m_nFrequency));
}

std::string CFilter::GainText() const
{
    // The stored gain is not limited by SetGain, so the text is held to the range the codes cover.
    const double lowest = kGainCodeRange.min * 0.1 - 20, highest = kGainCodeRange.max * 0.1 - 20;
    return IsBypassed() ? "0.0" : Printf("%.1f", std::clamp(m_dGain, lowest, highest));
}

std::string CFilter::FormatGain() const
{
    return GainText() + "dB";
}

std::string CFilter::FormatBandwidth() const
{
    return Printf("%0.2fOct", m_dBandwidth);
}

std::string CFilter::FormatQ() const
{
    double q = 0;
    // Q is looked up from the code, not the stored octaves, so the text matches the code; with no
    // entry the text is empty.
    if (!QOfBandwidthCode(GetBandwidthCode(), &q)) return std::string();
    return Printf(q > 10 ? "%0.2f" : "%0.3f", q);
}

std::string CFilter::FormatFamily() const
{
    static const char* const kEnglish[] = {"Link_Ril", "Bessel", "Butter_W"};
    static const char* const kChinese[] = {"宁克", "贝塞尔", "巴特沃斯"};
    if (m_nFamily < 0 || m_nFamily > 2) return std::string();
    return g_bChinese ? kChinese[m_nFamily] : kEnglish[m_nFamily];
}

std::string CFilter::FormatSlope() const
{
    static const char* const kTexts[] = {"6dB/Oct", "12dB/Oct", "18dB/Oct", "24dB/Oct"};
    if (m_nSlope < 0 || m_nSlope > 3) return std::string();
    return kTexts[m_nSlope];
}

std::string CFilter::FormatCrossoverSlope() const
{
    // Indexed by slope; the last entry is kSlopeOff.
    static const char* const kFull[] = {"",         "12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct",
                                        "36dB/Oct", "42dB/Oct", "48dB/Oct", "OFF"};
    static const char* const kShort[] = {"", "12dB/Oct", "24dB/Oct"};
    if (m_nSlopeListVariant == 0 && m_nSlope >= 0 && m_nSlope <= 8) return kFull[m_nSlope];
    if (m_nSlopeListVariant == 1 && m_nSlope >= 0 && m_nSlope <= 2) return kShort[m_nSlope];
    return std::string();
}

std::string CFilter::FormatType() const
{
    static const char* const kEnglish[] = {"PEQ", "Lo_Shf", "Hi_Shf"};
    static const char* const kChinese[] = {"参量均衡", "低架", "高架"};
    if (m_nType < 0 || m_nType > 2) return std::string();
    return g_bChinese ? kChinese[m_nType] : kEnglish[m_nType];
}
