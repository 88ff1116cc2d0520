/*
 * Turns the equaliser's summed curve into points for drawing. SetRect fixes every x and the plot
 * size, Update refreshes only y and the offset, so SetRect must run first.
 */
#include "model/ChannelCurve.h"

#include "model/Filter.h"
#include "model/KTVEQ.h"

void ChannelCurve::SetRect(const Rect& rect, CKTVEQ& eq)
{
    m_nWidth = rect.Width();
    m_nHeight = rect.Height();
    for (int i = 0; i < kFreqPointCount; ++i) {
        m_Points[i] = {FreqToPixel(g_FreqPoints[i], m_nWidth) + kPlotLeft, m_nHeight / 2};
        m_PointsF[i].x = static_cast<float>(FreqToPixelF(g_FreqPoints[i], m_nWidth) + kPlotLeft);
    }
    eq.SetCurveRect(rect);
}

void ChannelCurve::Update(CKTVEQ& eq, bool withInteger)
{
    m_nOffset = DbToPixel(0, m_nHeight) + kPlotTop;
    if (withInteger) {
        eq.CalcSumCurve();
    } else {
        eq.CalcSumCurveFloat();
    }
    for (int i = 0; i < kFreqPointCount; ++i) {
        // Without withInteger the integer points keep the mid-height y that SetRect gave them.
        if (withInteger) m_Points[i].y = eq.GetCurve()[i].y;
        m_PointsF[i].y = eq.GetSmoothCurve()[i].y;
    }
}
