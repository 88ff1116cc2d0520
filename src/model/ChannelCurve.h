#pragma once
// A channel's response curve on the graph: 241 points in whole and in real pixels, taken from
// the channel's equaliser. The level never shifts it: the offset is the 0 dB line.

#include <array>

#include "model/Geometry.h"
#include "model/Tables.h"

class CKTVEQ;

class ChannelCurve {
public:
    // Plot size, the x of every point and a flat integer curve; then the equaliser's own rectangle.
    void SetRect(const Rect& rect, CKTVEQ& eq);
    // The equaliser's summed curve into the points: the real curve always, the integer one with
    // withInteger (the outputs keep a flat integer curve).
    void Update(CKTVEQ& eq, bool withInteger);

    const std::array<Point, kFreqPointCount>& GetPoints() const { return m_Points; }
    const std::array<PointF, kFreqPointCount>& GetPointsF() const { return m_PointsF; }
    int GetOffset() const { return m_nOffset; }
    int GetPlotWidth() const { return m_nWidth; }
    int GetPlotHeight() const { return m_nHeight; }

private:
    std::array<Point, kFreqPointCount> m_Points{};
    std::array<PointF, kFreqPointCount> m_PointsF{};
    int m_nOffset = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
