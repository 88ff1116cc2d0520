/*
 * Plots the limiter curve of one output channel and turns vertical drags of its knee into a new
 * threshold. CalcLayout must run before SetMode, because the scales come from the plot rectangle,
 * and PlaceKnee needs both. SelectChannel and Refresh copy the channel's settings, PlaceKnee turns
 * the copied threshold into pixels, and painting reads only those results. A drag runs the other
 * way, from pixels to threshold, then out to the fields and the channel.
 */
#include "controls/COM_EXT_LIMStatic.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "model/CurveColors.h"
#include "model/KTV_Data.h"
#include "res/Fonts.h"
#include "res/UiResources.h"

namespace {

const QColor kBlack(0, 0, 0);
const QColor kPlotFrame(0, 180, 0);
const QColor kGrid(21, 100, 21);
const QColor kLabels(200, 200, 200);
const QColor kReference(195, 195, 195, 255);
const QColor kKnee(255, 255, 0, 255);

// Curve colours of channels 0..7.
QColor ChannelColor(int i)
{
    const Argb outputs[] = {g_ClrOut1, g_ClrOut2, g_ClrOut3, g_ClrOut4, g_ClrOut5, g_ClrOut6};
    if (i >= 0 && i < 6) return QColor::fromRgba(outputs[i]);
    if (i == 6) return g_ClrOut7;
    // Every index outside 0..6 ends here, so callers check the range first.
    return g_ClrOut8;
}

}  // namespace

CCOM_EXT_LIMStatic::CCOM_EXT_LIMStatic(int controlId, QWidget* parent)
    : QWidget(parent), m_nControlId(controlId), m_Font(MakeFont(QStringLiteral("Arial"), 14))
{
    // Without tracking, Qt sends moves only while a button is down, and the knee could not show
    // its hover cursor.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Qt no longer erases the background, so the black fill in paintEvent has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCOM_EXT_LIMStatic::CalcLayout()
{
    m_rcClient = {0, 0, width(), height()};
    // The left and bottom margins hold the scale labels. A 300 by 200 widget gives a plot from
    // 20,5 to 290,185.
    m_rcPlot = {m_rcClient.left + 20, m_rcClient.top + 5, m_rcClient.right - 10, m_rcClient.bottom - 15};
    m_Start = {static_cast<float>(m_rcPlot.left), static_cast<float>(m_rcPlot.bottom - 2)};
}

void CCOM_EXT_LIMStatic::SetMode(int mode)
{
    m_nMode = mode;
    if (mode != kDrawMode) return;
    // Pixels per threshold code, so a code of kMaxCode spans the full plot on either axis.
    m_dScaleY = m_rcPlot.Height() / static_cast<double>(kMaxCode);
    m_dScaleX = m_rcPlot.Width() / static_cast<double>(kMaxCode);
    PlaceKnee();
}

void CCOM_EXT_LIMStatic::resizeEvent(QResizeEvent*)
{
    // The hosts lay the curve out once; a later resize keeps the scale in step with the size.
    if (m_rcClient.Width() == 0 && m_rcClient.Height() == 0) return;
    CalcLayout();
    SetMode(m_nMode);
}

void CCOM_EXT_LIMStatic::SelectChannel(int i)
{
    m_nChannel = i;
    m_pChannel = m_pData ? m_pData->GetOutput(i) : nullptr;
    CopyChannel();
    m_Start = {static_cast<float>(m_rcPlot.left), static_cast<float>(m_rcPlot.bottom - 2)};
    // An index outside 0..7 keeps the previous curve colour.
    if (i >= 0 && i < 8) m_CurveColor = ChannelColor(i);
    Draw();
}

void CCOM_EXT_LIMStatic::Refresh()
{
    CopyChannel();
    Draw();
}

void CCOM_EXT_LIMStatic::CopyChannel()
{
    if (!m_pChannel) return;
    m_Compressor = m_pChannel->GetCompressor();
    m_Limiter = m_pChannel->GetLimiter();
    PlaceKnee();
}

// The same code is used on both axes, which puts the knee on the plot's diagonal; from there the
// curve runs flat to the right edge. In a plot from 20,5 to 290,185, half of kMaxCode lands at
// 155,95.
void CCOM_EXT_LIMStatic::PlaceKnee()
{
    // The code is read as signed, so a stored 65535 counts as -1 and falls just outside the plot.
    const int t = static_cast<int16_t>(m_Limiter.threshold);
    const float y = static_cast<float>(m_rcPlot.bottom - t * m_dScaleY);
    m_Knee = {static_cast<float>(m_rcPlot.left + t * m_dScaleX), y};
    m_End = {static_cast<float>(m_rcPlot.right), y};
    // This square is both the painted dot and the area that answers the mouse.
    const int left = static_cast<int>(m_Knee.x - 3), top = static_cast<int>(m_Knee.y - 3);
    m_KneeRect = {left, top, left + kKneeSize, top + kKneeSize};
}

std::vector<CCOM_EXT_LIMStatic::ScaleLabel> CCOM_EXT_LIMStatic::ScaleLabels() const
{
    const double sx = m_dScaleX, sy = m_dScaleY;
    const int left = m_rcPlot.left, top = m_rcPlot.top;
    // Scale positions are in codes, ten to a decibel. Across, 300 is 0 dB and 420 is 12; down,
    // they count from the top, where 12 dB lies, so 0 dB is at 120.
    const int xLabelsY = top + static_cast<int>(sy * 420);
    return {
        {{2, top - 5}, " 12"},
        {{2, top + static_cast<int>(sy * 120 - 7)}, "  0"},
        {{2, top + static_cast<int>(sy * 220 - 7)}, "-10"},
        {{2, top + static_cast<int>(sy * 320 - 7)}, "-20"},
        {{2, top + static_cast<int>(sy * 420 - 7)}, "-30"},
        {{left - 8 + static_cast<int>(sx * 100), xLabelsY}, "-20"},
        {{left - 8 + static_cast<int>(sx * 200), xLabelsY}, "-10"},
        {{left - 3 + static_cast<int>(sx * 300), xLabelsY}, "0"},
        {{left - 7 + static_cast<int>(sx * 420), xLabelsY}, "12"},
    };
}

void CCOM_EXT_LIMStatic::paintEvent(QPaintEvent*)
{
    if (m_nMode != kDrawMode) return;
    QPainter p(this);
    p.setFont(m_Font);
    p.setPen(kBlack);
    p.setBrush(kBlack);
    p.drawRect(0, 0, width() - 1, height() - 1);

    const double sx = m_dScaleX, sy = m_dScaleY;
    p.setPen(kLabels);
    for (const ScaleLabel& label : ScaleLabels())
        p.drawText(QRect(label.at, QSize(100, 30)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   QString::fromLatin1(label.text));

    if (m_rcPlot.Width() > 0 && m_rcPlot.Height() > 0) {
        p.setPen(kPlotFrame);
        p.setBrush(kBlack);
        p.drawRect(m_rcPlot.left, m_rcPlot.top, m_rcPlot.Width() - 1, m_rcPlot.Height() - 1);
    }
    p.setPen(kGrid);
    for (int u : {120, 220, 320}) {
        // The 5 here and the 20 below repeat CalcLayout's margins and must change with them, or
        // the grid leaves its labels.
        const int y = 5 + static_cast<int>(sy * u);
        p.drawLine(m_rcPlot.left, y, m_rcPlot.right - 1, y);
    }
    for (int u : {100, 200, 300}) {
        const int x = 20 + static_cast<int>(sx * u);
        p.drawLine(x, m_rcPlot.bottom - 1, x, m_rcPlot.top);
    }
    DrawTransferCurve(p);
}

void CCOM_EXT_LIMStatic::DrawTransferCurve(QPainter& p) const
{
    if (!m_pChannel) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(0, 0, width(), height());
    const QPointF s(m_Start.x, m_Start.y), k(m_Knee.x, m_Knee.y), e(m_End.x, m_End.y);
    p.setPen(QPen(kReference, 2, Qt::DashLine));
    p.drawLine(s, k);
    p.setPen(QPen(m_CurveColor, 2));
    p.drawLine(s, k);
    p.drawLine(k, e);
    // The knee is painted last so that it covers the joint of the two lines.
    p.setPen(QPen(kKnee, 2));
    p.setBrush(kKnee);
    p.drawEllipse(QRect(m_KneeRect.left, m_KneeRect.top, kKneeSize, kKneeSize));
    p.restore();
}

// Hover is worked out only between drags. During a drag it stays as it was, so the pointer may
// leave the small square without dropping the knee.
void CCOM_EXT_LIMStatic::mouseMoveEvent(QMouseEvent* event)
{
    if (m_nMode != kDrawMode) return;
    const QPoint pos = event->position().toPoint();
    const Point point{pos.x(), pos.y()};
    // Without fields the curve only shows: the knee does not answer the mouse.
    if (!m_bDragging)
        m_bHover = m_pThreshold && m_pChannel && point.x >= m_KneeRect.left && point.x < m_KneeRect.right &&
                   point.y >= m_KneeRect.top && point.y < m_KneeRect.bottom;
    else if (m_bHover)
        DragThreshold(point);
    setCursor(m_bHover ? Qt::SizeBDiagCursor : Qt::ArrowCursor);
}

void CCOM_EXT_LIMStatic::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    if (m_nMode == kDrawMode && m_bHover) m_bDragging = true;
}

void CCOM_EXT_LIMStatic::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // Hover cannot change during a drag, so it still holds here when the button comes up outside
    // the square.
    if (m_nMode == kDrawMode && m_bHover) m_bDragging = false;
}

// Inverts PlaceKnee's vertical formula and ignores the horizontal position. With the plot bottom
// at 185 and a height of 180, a pointer at y 95 gives half of kMaxCode.
void CCOM_EXT_LIMStatic::DragThreshold(Point point)
{
    if (m_dScaleY <= 0 || !m_pThreshold || !m_pChannel) return;
    const double units = (m_rcPlot.bottom - point.y) / m_dScaleY;
    // A pointer above the plot gives kMaxCode, one below it gives 0.
    const int t = static_cast<int>(std::clamp(units, 0.0, static_cast<double>(kMaxCode)));
    // Moves that stay within one code stop here, without touching the fields or the channel.
    if (t == m_Limiter.threshold) return;
    m_Limiter.threshold = static_cast<uint16_t>(t);
    PlaceKnee();
    for (ILimiterField* field : {m_pThreshold, m_pMirror}) {
        if (!field) continue;
        field->SetPos(t);
        field->SetHighlight(true);
    }
    m_pChannel->SetLimiterThreshold(t);
    Draw();
}
