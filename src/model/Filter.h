#pragma once
// One filter of a channel's equaliser: a parametric band, a shelf, or one of the two crossover
// filters. It keeps the values the user edits, the frequency the device holds, the change mark
// the link worker's change scan reads, its response at the grid frequencies, and its handles and
// label on the response graph.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/Geometry.h"
#include "model/Tables.h"

enum FilterType : int {
    FILTER_PEQ = 0,
    FILTER_LOW_SHELF = 1,
    FILTER_HIGH_SHELF = 2,
    FILTER_HPF = 3,
    FILTER_LPF = 4,
};

enum FilterFamily : int {
    FAMILY_LINKWITZ_RILEY = 0,
    FAMILY_BESSEL = 1,
    FAMILY_BUTTERWORTH = 2,
};

constexpr int kSlopeOff = 8;  // crossover slope index 8 switches the filter off
constexpr int kGainCodeFlat = 200;  // 0 dB
constexpr int kBandGainFieldOffset = 400;  // gain field = gain code + 400
constexpr int kCurvePointCount = kFreqPointCount + 2;  // both ends tied to the 0 dB line
// Where the graph's plot starts inside the graph control.
constexpr int kPlotLeft = 40;
constexpr int kPlotTop = 10;

// The 8-byte record a band travels in: frequency, gain field, bandwidth code (16-bit each), slope, type.
using EqBandRecord = std::array<uint8_t, 8>;
constexpr size_t kBandRecFrequency = 0;
constexpr size_t kBandRecGain = 2;
constexpr size_t kBandRecBandwidth = 4;
constexpr size_t kBandRecSlope = 6;
constexpr size_t kBandRecType = 7;

// The slider a page links to a band follows the band's mouse edits through this; the page owns it.
class IBandFollower {
public:
    virtual ~IBandFollower() = default;
    virtual void FollowFrequency(int hz) = 0;
    virtual void FollowGainCode(int code) = 0;
};

enum BandHandle : int {
    HANDLE_POINT = 0,
    HANDLE_LOWER = 1,  // bandwidth handles
    HANDLE_UPPER = 2,
};

class CFilter {
public:
    CFilter();
    ~CFilter();
    CFilter(const CFilter&) = delete;
    CFilter& operator=(const CFilter&) = delete;
    // How many filters carry a change mark: with none, the change scan has no band to look for.
    static int MarkedCount() { return s_nMarked.load(); }

    int GetType() const { return m_nType; }
    int GetFrequency() const { return m_nFrequency; }
    int GetCutoffFrequency() const { return m_nFrequency; }
    int GetSentFrequency() const { return m_nSentFrequency; }
    int GetFamily() const { return m_nFamily; }
    int GetSlope() const { return m_nSlope; }
    int GetBandIndex() const { return m_nBandIndex; }
    bool IsBypassed() const { return m_bEqBypass ? true : m_bBypass; }
    // IsBypassed after SetEqBypass(flag), without changing anything.
    bool IsBypassedUnderEqBypass(bool flag) const { return flag || m_bSavedEqBypass || m_bBypass; }
    int GetChangeMark() const { return m_nChangeMark; }
    bool IsFrequencyLocked() const { return m_bFrequencyLocked; }
    double GetGain() const { return m_dGain; }
    double GetBandwidth() const { return m_dBandwidth; }
    int GetDragMode() const { return m_nDragMode; }
    int GetHandleMode() const { return m_nHandleMode; }
    int GetSlopeListVariant() const { return m_nSlopeListVariant; }

    int GetGainCode() const;  // 200 while bypassed
    int GetBandwidthCode() const;  // index into g_QTable
    uint8_t GetSlopeCode() const { return static_cast<uint8_t>(m_nSlope); }
    uint8_t GetTypeCode() const { return static_cast<uint8_t>(m_nType); }
    uint8_t GetBandIndexCode() const { return static_cast<uint8_t>(m_nBandIndex); }
    uint8_t GetFamilyCode() const { return static_cast<uint8_t>(m_nFamily); }
    int GetEqTypeCode() const;  // 0 PEQ, 1 + variant low shelf, 3 + variant high shelf

    // Setters that the change scan can race with take g_LinkLock themselves.
    void SetFrequency(int hz, bool notify);
    void SetSentFrequency(int hz);
    void SetGainCode(int code);
    void SetGain(double dB);
    void SetBandwidthCode(int code);
    void SetBandwidthCodeDragged(int code);
    void SetBandwidth(double octaves);
    void SetSlope(int slope, bool notify);
    void SetFamily(int family, bool notify);
    void SetType(int type);
    void SetEqType(int t);
    void SetEqTypeCode(int code);
    void SetBypass(bool flag);
    void SetEqBypass(bool flag);
    void ResetBand(int hz);
    void SetFrequencyLocked(bool locked);
    void TakeMarkIntoStore();  // a pending mark becomes a store's; it stays so while the frequency steps
    void SetHandleMode(int mode) { m_nHandleMode = mode; }
    void SetSlopeListVariant(int variant) { m_nSlopeListVariant = variant; }
    void SetBandIndex(int index) { m_nBandIndex = index; }
    void SetDragMode(int mode) { m_nDragMode = mode; }
    void SetLinkedSlider(IBandFollower* follower) { m_pLinkedSlider = follower; }
    // Moves the sent frequency one step (at most an octave) toward the target; the change scan's step.
    void StepSentFrequency(int mark);
    void CopyFrom(const CFilter& other);

    // Texts of the parameter report.
    std::string FormatFrequency() const;
    std::string FormatGain() const;
    std::string FormatBandwidth() const;
    std::string FormatQ() const;
    std::string FormatFamily() const;
    std::string FormatSlope() const;
    std::string FormatCrossoverSlope() const;
    std::string FormatType() const;

    // Response at the grid frequencies, in dB; flat (all 0.0) when the band is off.
    const std::array<double, kFreqPointCount>& GetResponse() const { return m_Response; }
    void UpdateResponse();  // nothing while the response is held
    // Held, the response waits; released, it is computed once.
    void HoldResponse(bool hold);

    // Response graph geometry, in the graph control's pixels.
    void SetCurveRect(const Rect& plot);
    void PlacePointHandle();
    void PlaceBandwidthHandles();
    void PlaceCrossoverHandle();
    std::string GetLabelText();
    void BeginPointDrag(Point point);
    void BeginBandwidthDrag(int x);
    bool DragPoint(Point point);
    bool DragBandwidthHandle(int x, int y);
    bool DragCrossoverHandle(Point point, int otherFrequency);

    const Rect& GetPointHandle() const { return m_PointHandle; }
    const Rect& GetLowerHandle() const { return m_LowerHandle; }
    const Rect& GetUpperHandle() const { return m_UpperHandle; }
    const Rect& GetLabelBox() const { return m_LabelBox; }
    const std::array<Point, kCurvePointCount>& GetCurve() const { return m_Curve; }
    int GetPlotWidth() const { return m_nPlotWidth; }
    int GetPlotHeight() const { return m_nPlotHeight; }
    // Hover and drag state, kept here by the graph.
    void SetPointerOver(BandHandle handle, bool over) { m_bPointerOver[handle] = over; }
    bool IsPointerOver(BandHandle handle) const { return m_bPointerOver[handle]; }
    void SetDragging(BandHandle handle, bool dragging) { m_bDragging[handle] = dragging; }
    bool IsDragging(BandHandle handle) const { return m_bDragging[handle]; }

private:
    void Mark();  // change mark := the online flag
    void SetChangeMark(int mark);
    void PlaceByMode();
    // Each fills the response and says false when the band's values define no filter.
    bool ComputePeakingResponse();
    bool ComputeShelfResponse();
    bool ComputeHighPassResponse();
    bool ComputeLowPassResponse();
    bool ComputeCrossoverResponse();
    void ApplyShelfFrequencyRule();
    std::string GainText() const;

    std::array<double, kFreqPointCount> m_Response{};
    Point m_DragOffset;
    Rect m_PointHandle;
    Rect m_LowerHandle;
    Rect m_UpperHandle;
    bool m_bPointerOver[3] = {};
    bool m_bDragging[3] = {};
    IBandFollower* m_pLinkedSlider = nullptr;
    int m_nType = FILTER_PEQ;
    int m_nFrequency = 1000;  // Hz, the target
    int m_nSentFrequency = 20;  // Hz, what the device holds or is being stepped to
    int m_nDragMode = 0;
    double m_dGain = 0.0;  // dB
    bool m_bBypass = true;
    bool m_bEqBypass = false;
    bool m_bSavedEqBypass = false;
    double m_dBandwidth = 1.2;  // octaves
    int m_nFamily = FAMILY_LINKWITZ_RILEY;
    int m_nSlope = 0;  // crossover slope index, shelf variant
    int m_nBandIndex = 0;  // record number in the block
    int m_nPlotWidth = 0;
    int m_nPlotHeight = 0;
    int m_nHandleMode = 1;  // 1 point and bandwidth handles, 0 one crossover handle
    std::atomic<int> m_nChangeMark{0};  // set through SetChangeMark, which keeps s_nMarked
    static inline std::atomic<int> s_nMarked{0};
    int m_nSlopeListVariant = 0;  // 0 full list, 1 12 and 24 dB/octave only
    bool m_bFrequencyLocked = false;
    bool m_bResponseHeld = false;
    std::array<Point, kCurvePointCount> m_Curve{};
    Rect m_LabelBox;
    std::string m_Label;
};
