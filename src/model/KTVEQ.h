#pragma once
// The equaliser of one channel: its bands in order, then the high-pass and the low-pass filter,
// with the channel's summed response curve.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/Filter.h"

class CKTVEQ {
public:
    CKTVEQ() = default;
    CKTVEQ(const CKTVEQ&) = delete;
    CKTVEQ& operator=(const CKTVEQ&) = delete;

    // One per channel kind; n is the index of the last band, crossoverIndex the crossover record's number.
    void CreateMicFilters(int n, int crossoverIndex, int lpfFrequency);
    void CreateMusicFilters(int n, int crossoverIndex, int lpfFrequency);
    void CreateEffectFilters(int n, int crossoverIndex, int lpfFrequency);
    void CreateOutputFilters(int n, int crossoverIndex, int hpfDragMode, int hpfFrequency, int lpfFrequency);

    int GetSize() const { return static_cast<int>(m_Filters.size()); }
    CFilter* GetAt(int index) const;  // nullptr outside the set
    CFilter* GetHighPass() const { return GetAt(GetSize() - 2); }
    CFilter* GetLowPass() const { return GetAt(GetSize() - 1); }

    // The plot's rectangle; every filter takes it too.
    void SetCurveRect(const Rect& plot);
    void CalcSumCurve();
    void CalcSumCurveFloat();
    void CalcBandCurve(int index);
    void CalcBandCurve3(int index);
    const std::array<Point, kFreqPointCount>& GetCurve() const { return m_Curve; }
    const std::array<PointF, kFreqPointCount>& GetSmoothCurve() const { return m_SmoothCurve; }
    int GetPlotWidth() const { return m_nPlotWidth; }
    int GetPlotHeight() const { return m_nPlotHeight; }

    // The band's record as the device holds it (the sent frequency); all zero for an index outside the set.
    EqBandRecord GetBandRecord(int index) const;
    // Takes a record from the device or a file: frequency and sent frequency alike, mark cleared.
    bool SetBandRecord(const uint8_t* record, int index);

    void CopyFrom(const CKTVEQ& other);  // same layout
    void DeleteAll() { m_Filters.clear(); }

private:
    CFilter* AddBand(int hz);
    CFilter* AddCrossover(int type);
    void AddInputCrossovers(int crossoverIndex, int lpfFrequency);
    void CalcSum(double* sums) const;

    std::vector<std::unique_ptr<CFilter>> m_Filters;
    std::array<Point, kFreqPointCount> m_Curve{};
    std::array<PointF, kFreqPointCount> m_SmoothCurve{};
    int m_nPlotHeight = 0;
    int m_nPlotWidth = 0;
};
