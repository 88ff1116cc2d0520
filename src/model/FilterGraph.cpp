// The band's handles, label and curve on the response graph, and what a drag of each handle does.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/TextPair.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr int kPointHandleSize = 16;
constexpr int kBandwidthHandleHalf = 4;
// Bandwidth codes 0 and 295.
constexpr double kMinBandwidth = 0.05;  // octaves
constexpr double kMaxBandwidth = 3.0;
// Binds drags only; SetGain accepts values beyond it.
constexpr double kMaxDragGain = 12.0;  // dB

// Crossover drag modes the owners set; any other value takes the plain rule.
constexpr int kDragClampedRange = 9;
constexpr int kDragNoLeftEdgeOff = 10;
constexpr int kDragHighPassAbove1k = 11;

// How far a label box reaches beyond its handle, and its place at either end of the plot.
struct LabelSpan {
    // Room needed to the right of the handle before the box is pushed against the plot's right
    // end.
    int reachRight;
    int widthAtRight;
    int reachLeft;  // 0: the box starts at the handle and never meets the left end
    // A coordinate in the control, not a width: with 86 the box runs from kPlotLeft, 40, to 86.
    int rightAtLeft;
    int padLeft;
    int padRight;
};
constexpr LabelSpan kLockedSpan = {20, 50, 20, 86, 25, 25};
constexpr LabelSpan kPeakingSpan = {80, 160, 60, 176, 80, 80};
constexpr LabelSpan kShelfSpan = {170, 180, 0, 0, 0, 170};

// Moves plot coordinates into the control's; right and bottom are edges, not sizes.
Rect Offset(int x, int y, int right, int bottom)
{
    return {x + kPlotLeft, y + kPlotTop, right + kPlotLeft, bottom + kPlotTop};
}

}  // namespace

// Uses only the size of the rectangle, since the plot's origin is fixed by kPlotLeft and kPlotTop.
// The curve's x positions depend on the width alone and are set here once; grid point i sits at
// index i + 1, between the two ends on the 0 dB line.
void CFilter::SetCurveRect(const Rect& plot)
{
    Lock lock(g_LinkLock);
    m_nPlotWidth = plot.Width();
    m_nPlotHeight = plot.Height();
    PlaceByMode();
    const int zeroY = DbToPixel(0, m_nPlotHeight) + kPlotTop;
    m_Curve[0] = {kPlotLeft, zeroY};
    for (int i = 0; i < kFreqPointCount; ++i) m_Curve[i + 1].x = FreqToPixel(g_FreqPoints[i], m_nPlotWidth) + kPlotLeft;
    m_Curve[kCurvePointCount - 1] = {m_nPlotWidth + kPlotLeft, zeroY};
    UpdateResponse();
}

void CFilter::PlacePointHandle()
{
    const int W = m_nPlotWidth, H = m_nPlotHeight;
    int x = FreqToPixel(m_nFrequency, W) - kPointHandleSize / 2;
    // A bypassed band sits on the 0 dB line while its stored gain is kept.
    int y = DbToPixel(IsBypassed() ? 0.0 : m_dGain, H) - kPointHandleSize / 2;
    // Half the handle may hang over the left edge, so that its centre can reach the edge.
    x = std::max(x, -8);
    y = std::max(y, -8);
    if (y <= 0) y = 0;
    // From band index 9 on, the handle stays wholly inside at the left.
    if (x <= 0 && m_nBandIndex >= 9) x = 0;
    int right = x + kPointHandleSize, bottom = y + kPointHandleSize;
    if (right > W) {
        right = W;
        x = W - kPointHandleSize;
    }
    if (bottom > H) {
        bottom = H;
        y = H - kPointHandleSize;
    }
    const Rect h = Offset(x, y, right, bottom);
    m_PointHandle = h;

    // The label box beside the handle, held inside the plot at its right and left ends.
    const LabelSpan* span = nullptr;
    if (m_nType == FILTER_PEQ) span = m_bFrequencyLocked ? &kLockedSpan : &kPeakingSpan;
    if (m_nType == FILTER_LOW_SHELF || m_nType == FILTER_HIGH_SHELF) span = &kShelfSpan;
    if (span) {
        Rect& box = m_LabelBox;
        // The handle is already in control coordinates, so the plot's right end is W + kPlotLeft.
        // For a peaking band with W = 600, a handle whose right edge passes 560 gets a box from
        // 480 to 640.
        if (h.right + span->reachRight > W + kPlotLeft) {
            box.right = W + kPlotLeft;
            box.left = box.right - span->widthAtRight;
        } else if (span->reachLeft && h.left - span->reachLeft < kPlotLeft) {
            box.left = kPlotLeft;
            box.right = span->rightAtLeft;
        } else {
            box.left = h.left - span->padLeft;
            box.right = h.right + span->padRight;
        }
        // Near the bottom of the plot the label goes above the handle.
        const int shift = h.bottom >= H - 15 ? -25 : 25;
        box.top = h.top + shift;
        box.bottom = h.bottom + shift;
    }
    // Must come last, because the bandwidth handles take their height from the point handle just
    // placed.
    PlaceBandwidthHandles();
}

void CFilter::PlaceBandwidthHandles()
{
    Point c = m_PointHandle.CenterPoint();
    // Pixels grow downward: the pair sits below the centre for a boost or 0 dB and above it for a
    // cut.
    c.y += m_dGain >= 0 ? 10 : -10;
    // Half the bandwidth lies on each side: 2 octaves give a factor of 2, so a band at 1000 Hz has
    // its edges at 500 and 2000.
    const double halfWidth = std::pow(2.0, m_dBandwidth / 2);
    // Limited before the cast, which is undefined for a double outside the int range.
    const int upperHz = static_cast<int>(std::clamp(m_nFrequency * halfWidth, -1e9, 1e9));
    // 50 here and 30 below are kPlotLeft plus and minus 10, which keeps the two handles apart even
    // on a very narrow band.
    const int xu = FreqToPixel(upperHz, m_nPlotWidth) + 50;
    m_UpperHandle = {xu - kBandwidthHandleHalf, c.y - kBandwidthHandleHalf, xu + kBandwidthHandleHalf,
                     c.y + kBandwidthHandleHalf};
    const int xl = FreqToPixel(m_nFrequency / halfWidth, m_nPlotWidth) + 30;
    m_LowerHandle = {xl - kBandwidthHandleHalf, c.y - kBandwidthHandleHalf, xl + kBandwidthHandleHalf,
                     c.y + kBandwidthHandleHalf};
}

void CFilter::PlaceCrossoverHandle()
{
    const int W = m_nPlotWidth;
    int x = FreqToPixel(m_nFrequency, W) - kPointHandleSize / 2;
    // The height depends on the type alone; gain plays no part.
    const int y = DbToPixel(m_nType == FILTER_HPF ? -7.0 : -10.0, m_nPlotHeight);
    x = std::max(x, -8);
    int right = x + kPointHandleSize;
    const int bottom = y + kPointHandleSize;
    // Unlike a point handle, this one may hang over the right edge by half its size.
    if (right > W + 8) {
        right = W + 8;
        x = right - kPointHandleSize;
    }
    const Rect h = Offset(x, y, right, bottom);
    m_PointHandle = h;
    if (m_nType != FILTER_HPF && m_nType != FILTER_LPF) return;
    m_LabelBox.top = h.top - 15;
    if (h.right + 50 > W + kPlotLeft) {
        m_LabelBox.right = W + kPlotLeft;
        // 66 is the handle's 16 plus 50, the same width as in the other branch.
        m_LabelBox.left = m_LabelBox.right - 66;
    } else {
        m_LabelBox.left = h.left;
        m_LabelBox.right = h.right + 50;
    }
    m_LabelBox.bottom = h.bottom + (m_nType == FILTER_HPF ? 25 : 20);
}

// The text is also kept in m_Label, so an unlisted type returns the previous label. A locked band
// shows its gain alone.
std::string CFilter::GetLabelText()
{
    char frequency[32];
    std::snprintf(frequency, sizeof frequency, "%d", m_nFrequency);
    switch (m_nType) {
    case FILTER_PEQ:
        m_Label = m_bFrequencyLocked ? GainText() + "dB"
                                     : std::string(frequency) + "Hz " + FormatQ() + "Q " + GainText() + "dB";
        break;
    case FILTER_LOW_SHELF:
    case FILTER_HIGH_SHELF:
        m_Label = std::string(m_nType == FILTER_LOW_SHELF ? "Lo " : "Hi ") + frequency + "Hz " + FormatSlope() + " " +
                  GainText() + "dB";
        break;
    case FILTER_HPF:
    case FILTER_LPF:
        if (m_nSlope == kSlopeOff)
            m_Label = g_bChinese ? "关闭" : "OFF";
        else
            m_Label = std::string(frequency) + "Hz ";
        break;
    default: break;
    }
    return m_Label;
}

void CFilter::BeginPointDrag(Point point)
{
    const Point c = m_PointHandle.CenterPoint();
    // Keeps the distance between press and handle centre, which both drag methods subtract;
    // otherwise the handle would jump to the pointer on the first move.
    m_DragOffset = {point.x - c.x, point.y - c.y};
}

void CFilter::BeginBandwidthDrag(int x)
{
    // A bandwidth drag works from the pointer's x alone: nothing to keep from the press.
}

bool CFilter::DragPoint(Point point)
{
    if (m_nType == FILTER_HPF || m_nType == FILTER_LPF) return false;
    Lock lock(g_LinkLock);
    // The inner max keeps the upper bound from going below 0, where std::clamp is undefined.
    const int x = std::clamp(point.x - m_DragOffset.x - kPlotLeft, 0, std::max(m_nPlotWidth, 0));
    const int y = std::clamp(point.y - m_DragOffset.y - kPlotTop, 0, std::max(m_nPlotHeight, 0));
    const int oldFrequency = m_nFrequency;
    // Taken before the new gain is stored, so that a move too small to alter the code doesn't
    // count as a change.
    const int oldGainCode = GetGainCode();
    if (!m_bFrequencyLocked) m_nFrequency = PixelToFreq(x, m_nPlotWidth);
    m_dGain = std::clamp(PixelToDb(y, m_nPlotHeight), -kMaxDragGain, kMaxDragGain);
    if (m_dGain == 0.0) {
        m_bBypass = true;
    } else {
        m_bBypass = false;
        m_bEqBypass = false;
    }
    // A pointer at the top edge counts as a change even when both values are the same.
    const bool changed = m_nFrequency != oldFrequency || GetGainCode() != oldGainCode || y == 0;
    // Also called when only the gain moved, because it sets the change mark. It compares against
    // the sent frequency, so storing the target beforehand does no harm.
    if (changed) SetFrequency(m_nFrequency, true);
    ApplyShelfFrequencyRule();
    // A drag to 3.14 dB has code 231 and is stored as 3.1.
    m_dGain = GetGainCode() * 0.1 - 20;  // on the 0.1 dB grid of the codes
    if (m_pLinkedSlider) m_pLinkedSlider->FollowGainCode(GetGainCode());
    PlacePointHandle();
    UpdateResponse();
    return changed;
}

bool CFilter::DragBandwidthHandle(int x, int y)
{
    Lock lock(g_LinkLock);
    const double fp = PixelToFreq(x - kPlotLeft, m_nPlotWidth);
    double bandwidth;
    // The band is symmetrical in octaves, so one side's distance is doubled: a lower handle at 500
    // Hz on a band at 1000 gives 2 octaves. The lower handle wins if both flags are set.
    if (m_bDragging[HANDLE_LOWER])
        bandwidth = 2 * Log10(m_nFrequency / fp) / Log10(2);
    else if (m_bDragging[HANDLE_UPPER])
        bandwidth = 2 * Log10(fp / m_nFrequency) / Log10(2);
    else
        return true;
    // A frequency of 0 or below leaves no logarithm: the narrowest band.
    m_dBandwidth = bandwidth > kMaxBandwidth ? kMaxBandwidth : (bandwidth >= kMinBandwidth ? bandwidth : kMinBandwidth);
    // Snaps to the code grid, 1.234 octaves becoming 1.23, and ends in SetBandwidth, which moves
    // the handles, recomputes the response and marks the band.
    SetBandwidthCodeDragged(GetBandwidthCode());
    return true;
}

bool CFilter::DragCrossoverHandle(Point point, int otherFrequency)
{
    if (m_nType != FILTER_HPF && m_nType != FILTER_LPF) return false;
    Lock lock(g_LinkLock);
    int x = point.x - m_DragOffset.x - kPlotLeft;
    // In modes 10 and 11 the left edge is an ordinary position and doesn't send the high-pass to
    // 20 Hz.
    const bool leftEdgeOff = m_nDragMode != kDragNoLeftEdgeOff && m_nDragMode != kDragHighPassAbove1k;
    if (leftEdgeOff && x <= 0) {
        x = 0;
        if (m_nType == FILTER_HPF) {
            SetFrequency(20, true);  // the high-pass is off
            return true;
        }
    }
    x = std::min(x, m_nPlotWidth);
    int hz = PixelToFreq(x, m_nPlotWidth);
    if (m_nDragMode == kDragClampedRange) hz = std::clamp(hz, 20, 20000);
    if (m_nDragMode == kDragHighPassAbove1k) hz = std::clamp(hz, 1000, 20000);
    // Compared before the limit against the other filter, so a pointer held beyond that limit
    // still sets the frequency and returns true.
    if (hz == m_nFrequency) return false;
    // With a low-pass at 3000, a pointer at 5000 gives 3000. In mode 11 a pointer at 20000 puts
    // the high-pass there whatever otherFrequency is.
    if (m_nType == FILTER_HPF) {
        // The high-pass never goes above the low-pass.
        if (m_nDragMode == kDragHighPassAbove1k && hz > otherFrequency)
            hz = hz >= 20000 ? 20000 : otherFrequency;
        else
            hz = std::min(hz, otherFrequency);
    } else {
        // The mirror rule: the low-pass stops at the high-pass frequency on its way down.
        hz = std::max(hz, otherFrequency);
    }
    SetFrequency(hz, true);
    return true;
}
