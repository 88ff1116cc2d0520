/*
 * Draws the equalizer graph of an output, a music input, a microphone or the effect, and lets the
 * mouse drag its filter bands. Attach lays out the plot and gives the model its rectangle, so it
 * has to come before a channel is selected; handles and curves are then read back in this widget's
 * pixels. Redraw brings the curves up to date and fills m_Frame, and painting works from that
 * snapshot and the model's points. Mouse moves pick a band and change it in the model. A change
 * sets a flag that the timer turns into a posted message, so a fast drag gives the owner at most
 * one report per tick.
 */
#include "controls/CFStatic.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include "controls/WatermarkArt.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/SpeakerMap.h"
#include "model/Tables.h"
#include "res/Fonts.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"

// A non-zero entry j lays the curve of output j under the shown one in the modes other than
// GRAPH_OUTPUT.
int g_OutputOverlayFlags[6] = {};

namespace {

const QColor kBlack(0, 0, 0);
const QColor kGrid(100, 100, 100);
const QColor kFrameChannel(149, 149, 149);
const QColor kFrameBlock(0, 180, 0);
const QColor kFrameBlank(255, 255, 255);
const QColor kBandArea(68, 86, 98);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

// The first entry gets a pixel in CalcLayout but no line, as DrawPlot starts at index 1.
constexpr int kGridFrequencies[CFStatic::kGridLineCount] = {20,   30,   40,   50,   60,   70,   80,   90,   100,
                                                            200,  300,  400,  500,  600,  700,  800,  900,  1000,
                                                            2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000};

// The text is drawn left-aligned, so the negative offset moves it back to sit around its grid
// line; longer texts need a larger shift.
struct FrequencyLabel {
    int hz;
    const char* text;
    int offset;
};
constexpr FrequencyLabel kFrequencyLabels[] = {
    {30, "30", -8},    {40, "40", -8},    {50, "50", -8},    {70, "70", -8},      {100, "100", -10},  {200, "200", -10},
    {300, "300", -10}, {500, "500", -10}, {700, "700", -10}, {1000, "1K", -8},    {2000, "2K", -8},   {3000, "3K", -8},
    {4000, "4K", -8},  {5000, "5K", -8},  {7000, "7K", -8},  {10000, "10K", -10}, {20000, "20K", -15}};

// Bands 11..31 of an output are never marked; outputs 5 and 6 mark only bands 1..8.
constexpr int kFirstHiddenBand = 10;
constexpr int kLastHiddenBand = 30;
constexpr int kNarrowFirstHidden = 8;
constexpr int kMusicMarkedBands = 15;

// Right and bottom are exclusive: with left 10 and right 20, x = 19 is inside and x = 20 is not.
bool Contains(const Rect& r, Point p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

QRect ToQRect(const Rect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// The outline and fill of a rectangle as the model's exclusive edges give it.
void FillFramed(QPainter& p, const Rect& r, const QColor& pen, const QColor& brush)
{
    if (r.Width() <= 0 || r.Height() <= 0) return;
    p.setPen(QPen(pen, 1));
    p.setBrush(brush);
    // A one-pixel pen paints one column and row beyond the given size, so a rectangle 10 wide is
    // drawn as 9 to cover exactly 10 pixels.
    p.drawRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
}

QColor FromArgb(Argb argb)
{
    return QColor::fromRgba(argb);
}

// The red part is in the low byte: 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor FromColorRef(ColorRef c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QString MarkText(const CFilter& band, int index)
{
    if (band.GetType() == FILTER_HPF) return QStringLiteral("H");
    if (band.GetType() == FILTER_LPF) return QStringLiteral("L");
    return QString::number(index + 1);
}

// 241 points as cubic segments: every third point lies on the curve.
void DrawBeziers(QPainter& p, const std::array<PointF, kFreqPointCount>& points)
{
    QPainterPath path(QPointF(points[0].x, points[0].y));
    // The first point starts the path and each segment takes the next three. With 241 points, i
    // runs from 1 to 238, which makes 80 segments and ends exactly on the last point; a count that
    // is not a multiple of three plus one would lose its tail.
    for (int i = 1; i + 2 < kFreqPointCount; i += 3)
        path.cubicTo(QPointF(points[i].x, points[i].y), QPointF(points[i + 1].x, points[i + 1].y),
                     QPointF(points[i + 2].x, points[i + 2].y));
    p.drawPath(path);
}

void DrawPolyline(QPainter& p, const std::array<PointF, kFreqPointCount>& points)
{
    QPointF line[kFreqPointCount];
    for (int i = 0; i < kFreqPointCount; ++i) line[i] = QPointF(points[i].x, points[i].y);
    p.drawPolyline(line, kFreqPointCount);
}

QFont GraphFont()
{
    // Built on the first paint and not at program start, because a QFont needs the application
    // object to exist.
    static const QFont font = MakeFont(QStringLiteral("Arial"), 14);
    return font;
}

}  // namespace

CFStatic::CFStatic(int controlId, QWidget* parent) : QWidget(parent), m_nControlId(controlId)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Qt no longer clears the widget before a paint, so DrawBackground has to cover the whole
    // client area each time.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_Timer.setInterval(kTickMs);
    m_Timer.setTimerType(Qt::PreciseTimer);  // whole milliseconds, so that its phase holds
    connect(&m_Timer, &QTimer::timeout, this, &CFStatic::OnTimer);
}

CFStatic::~CFStatic()
{
    // A graph that goes away posts nothing more, not even the focus it loses on the way.
    m_pOwnerWnd = {};
    // CalcLayout has the watermark prepared on another thread for these two kinds only, so only
    // they have to wait for it.
    if (m_nAttachKind == kAttachMusic || m_nAttachKind == kAttachOutput) WatermarkArt::WaitForAll();
}

bool CFStatic::LoadLinkBadge(int id)
{
    // Only the id is kept; the image is fetched while painting, and an id of 0 means that no badge
    // is drawn.
    m_nBadgeId = id;
    return true;
}

void CFStatic::Attach(CKTV_Data* data, int kind)
{
    m_pData = data;
    // The kind must be set before the two calls below: it decides whether the watermark is
    // prepared and which of the model's curve rectangles is set.
    m_nAttachKind = kind;
    CalcLayout();
    GiveCurveRectToModel();
}

void CFStatic::GiveCurveRectToModel()
{
    if (!m_pData) return;
    if (m_nAttachKind == kAttachMusic) m_pData->SetMusicCurveRect(m_rcPlot);
    if (m_nAttachKind == kAttachOutput) m_pData->SetOutputCurveRect(m_rcPlot);
}

void CFStatic::CalcLayout()
{
    m_rcClient = {0, 0, width(), height()};
    m_rcPlot = {m_rcClient.left + kPlotLeft, m_rcClient.top + kPlotTop, m_rcClient.right - 10, m_rcClient.bottom - 20};
    // FreqToPixel counts from the left edge of the plot, so the plot's offset is added to get a
    // widget coordinate.
    for (int k = 0; k < kGridLineCount; ++k)
        m_GridX[k] = FreqToPixel(kGridFrequencies[k], m_rcPlot.Width()) + kPlotLeft;
    // The word's layers are drawn on their own thread, ready by the first paint.
    if (m_nAttachKind == kAttachMusic || m_nAttachKind == kAttachOutput)
        WatermarkArt::Prepare(ToQRect(m_rcPlot).size());
    // The phase starts with the first layout and is kept through later resizes. A change noted
    // before that could not arm the timer, since ArmReportTick needs a valid phase, so it is made
    // up for here.
    if (m_TickPhase.isValid()) return;
    m_TickPhase.start();
    if (m_bChanged || m_bPostAfterRelease) ArmReportTick();
}

void CFStatic::resizeEvent(QResizeEvent*)
{
    // The model's handles and curves follow the control's final size. The resize a hidden
    // control is told of as it shows may bring the size the attach laid out already.
    if (!m_pData || (m_rcClient.Width() == width() && m_rcClient.Height() == height())) return;
    CalcLayout();
    GiveCurveRectToModel();
    Redraw(m_nHighlight);
}

// The caller stores its channel pointer first, because ShownEq reads it according to the new mode.
// The selected band is dropped as it may belong to another channel's equalizer. The code is what
// the owner later gets as lParam of WM_GRAPH_CHANGED.
void CFStatic::SelectSource(GraphMode mode, int code)
{
    m_pSelBand = nullptr;
    m_nGraphMode = mode;
    m_pEq = ShownEq();
    m_nSourceCode = code;
    Redraw(-1);
}

CKTVEQ* CFStatic::ShownEq() const
{
    switch (m_nGraphMode) {
    case GRAPH_OUTPUT: return m_pOutput ? &m_pOutput->GetEq() : nullptr;
    // Music and microphone modes share m_pInput, so both show whichever of the two kinds was
    // selected last.
    case GRAPH_MUSIC:
    case GRAPH_MIC: return m_pInput ? &m_pInput->GetEq() : nullptr;
    case GRAPH_EFFECT: return m_pEffect ? &m_pEffect->GetEq() : nullptr;
    case GRAPH_BLANK: break;
    }
    return nullptr;
}

void CFStatic::SelectMusicInput(int i)
{
    // An index the model has no channel for leaves the graph as it was; the output and microphone
    // versions do the same.
    CMusic_InData* music = m_pData ? m_pData->GetMusic(i) : nullptr;
    if (!music) return;
    m_pInput = music;
    SelectSource(GRAPH_MUSIC, i);
}

void CFStatic::SelectOutput(int i)
{
    CKTV_OutData* output = m_pData ? m_pData->GetOutput(i) : nullptr;
    if (!output) return;
    m_pOutput = output;
    m_nOutputIndex = i;
    SelectSource(GRAPH_OUTPUT, kSourceOutput + i);
}

void CFStatic::SelectMic(int i)
{
    CMIC_InData* mic = m_pData ? m_pData->GetMic(i) : nullptr;
    if (!mic) return;
    m_pInput = mic;
    SelectSource(GRAPH_MIC, kSourceMic + i);
}

void CFStatic::SelectEffect()
{
    if (!m_pData) return;
    m_pEffect = &m_pData->GetEffect();
    // The effect reports code 0, the same number as music input 0.
    SelectSource(GRAPH_EFFECT, 0);
}

void CFStatic::SetGraphMode(GraphMode mode)
{
    m_nGraphMode = mode;
    // A mode shows the channel last selected for it; a band of another channel is not kept.
    CKTVEQ* eq = ShownEq();
    if (eq != m_pEq) m_pSelBand = nullptr;
    m_pEq = eq;
    Redraw(-1);
}

bool CFStatic::IsMarkedBand(int index) const
{
    if (!m_pEq || index < 0 || index >= m_pEq->GetSize()) return false;
    if (m_nGraphMode == GRAPH_OUTPUT) {
        // For the output at index 4, band indexes 8 to 30 are unmarked while 7 and 31 are marked;
        // for the output at index 0 the gap runs from 10 to 30.
        const int firstHidden = m_nOutputIndex >= 4 ? kNarrowFirstHidden : kFirstHiddenBand;
        return index < firstHidden || index > kLastHiddenBand;
    }
    if (m_nGraphMode == GRAPH_MUSIC) return g_UiMode == 2 || index < kMusicMarkedBands;
    return true;
}

bool CFStatic::IsShownBand(int index) const
{
    if (!m_pEq || index < 0 || index >= m_pEq->GetSize()) return false;
    // The page shows a music input's crossover through its own fields, and highlights it here.
    if (m_nGraphMode == GRAPH_MUSIC) return true;
    return IsMarkedBand(index);
}

void CFStatic::UpdateShownCurve()
{
    switch (m_nGraphMode) {
    case GRAPH_OUTPUT:
        if (m_pOutput) m_pOutput->UpdateCurve();
        break;
    case GRAPH_MUSIC:
    case GRAPH_MIC:
        if (m_pInput) m_pInput->UpdateCurve();
        break;
    case GRAPH_EFFECT:
        if (m_pEffect) m_pEffect->UpdateCurve();
        break;
    case GRAPH_BLANK: break;
    }
}

// Takes the band to highlight, or -1 for none. An index that may not be shown counts as -1, and
// the selected band is shown in its place. The frame is built in a local copy and stored at the
// end, so the early return leaves an empty frame with no band or badge from before.
void CFStatic::Redraw(int index)
{
    m_nHighlight = index;
    Frame frame;
    const bool channelMode = m_nGraphMode == GRAPH_OUTPUT || m_nGraphMode == GRAPH_MUSIC;
    frame.plot = m_nGraphMode != GRAPH_OUTPUT || g_UiMode == 1 || g_UiMode == 2;
    if (!frame.plot || m_nGraphMode == GRAPH_BLANK || !m_pEq) {
        m_Frame = frame;
        update();
        return;
    }
    const bool highlighted = m_nHighlight >= 0 && IsShownBand(m_nHighlight);
    if (!highlighted) m_nHighlight = -1;
    frame.shownBand = highlighted ? m_pEq->GetAt(m_nHighlight) : m_pSelBand;
    // In output and music modes a highlight also selects the band, so its handles appear and later
    // reports carry its index. In microphone and effect modes it is only shown.
    if (channelMode && highlighted) {
        m_pSelBand = frame.shownBand;
        m_nLastBand = m_nHighlight;
    }
    if (frame.shownBand) frame.label = QString::fromStdString(frame.shownBand->GetLabelText());

    // Painting only reads the points, so every curve it will draw has to be recalculated here: the
    // shown one, then the related outputs or the overlays.
    UpdateShownCurve();
    if (m_nGraphMode == GRAPH_OUTPUT) {
        if (g_LineSet) {
            for (int j = 0; j < 6; ++j) {
                // The shown output is left out, so at most five of the six outputs end up in
                // related.
                if (j == m_nOutputIndex || !IsMultiWayDriver(m_nOutputIndex, j)) continue;
                m_pData->GetOutput(j)->UpdateCurve();
                frame.related[frame.relatedCount++] = j;
            }
        }
        frame.watermark = m_pOutput->UpdateAllBypassed();
        frame.badge = IsOutputLinked();
    } else {
        for (int j = 0; j < 6; ++j)
            if (g_OutputOverlayFlags[j]) m_pData->GetOutput(j)->UpdateCurve();
        if (m_nGraphMode == GRAPH_MUSIC) frame.watermark = m_pInput->UpdateAllBypassed();
    }
    m_Frame = frame;
    update();
}

void CFStatic::EnableGraph(bool enable)
{
    m_pSelBand = nullptr;
    EnableAndInvalidate(enable);
    // The selection was cleared above, but a highlight that is still valid selects its band again
    // in output and music modes.
    Redraw(m_nHighlight);
}

void CFStatic::EnableAndInvalidate(bool enable)
{
    update();
    setEnabled(enable);
}

bool CFStatic::IsOutputLinked() const
{
    return g_LRLinkActive && InSameLinkGroup(m_nOutputIndex);
}

// --- Painting ------------------------------------------------------------------------------------

void CFStatic::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(GraphFont());
    DrawBackground(p);
    if (m_Frame.plot && m_rcPlot.Width() > 0 && m_rcPlot.Height() > 0) DrawPlot(p);
}

void CFStatic::DrawBackground(QPainter& p) const
{
    FillFramed(p, {0, 0, width(), height()}, kGrid, kBlack);
    p.setPen(kGrid);
    // Eight rows cover +12 to -12 dB, 3 dB each. With a plot 400 high a row is 50, and "0dB" (k =
    // 3) is written at 4 * 50 + 3 = 203.
    const int H = m_rcPlot.Height(), H8 = H / 8;
    auto text = [&p](int x, int y, const QString& s) {
        p.drawText(QRect(x, y, 200, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
    };
    const char* dbLabels[] = {"+9", "+6", "+3", "0dB", "-3", "-6", "-9"};
    text(6, m_rcClient.top + 5, QStringLiteral("+12"));
    for (int k = 0; k < 7; ++k) text(6, (k + 1) * H8 + 3, QString::fromLatin1(dbLabels[k]));
    text(6, H, QStringLiteral("-12"));
    const int W = m_rcPlot.Width();
    text(30, m_rcPlot.bottom, QStringLiteral("20"));
    for (const FrequencyLabel& l : kFrequencyLabels)
        text(FreqToPixel(l.hz, W) + kPlotLeft + l.offset, m_rcPlot.bottom, QString::fromLatin1(l.text));
}

void CFStatic::DrawPlot(QPainter& p) const
{
    const bool blockMode = m_nGraphMode == GRAPH_EFFECT || m_nGraphMode == GRAPH_MIC;
    const QColor frame = m_nGraphMode == GRAPH_BLANK ? kFrameBlank : (blockMode ? kFrameBlock : kFrameChannel);
    FillFramed(p, m_rcPlot, frame, kBlack);
    p.save();
    // Curves and band areas can run past the plot; the clip keeps them off the scale texts around
    // it.
    p.setClipRect(ToQRect(m_rcPlot));

    const CFilter* shown = m_Frame.shownBand;
    // Filled before the grid and the curves, which would otherwise disappear under the solid area.
    if (shown) {
        QPolygon area;
        for (const Point& pt : shown->GetCurve()) area << QPoint(pt.x, pt.y);
        p.setPen(kBandArea);
        p.setBrush(kBandArea);
        p.drawPolygon(area);
    }

    p.setPen(QPen(kGrid, 1));
    for (int k = 1; k < kGridLineCount; ++k) p.drawLine(m_GridX[k], m_rcPlot.top, m_GridX[k], m_rcPlot.bottom - 1);
    // Eight lines are drawn either way. In a plot 360 high, 8 rows put them 45 apart, with the
    // eighth on the exclusive bottom edge and so clipped; 12 rows put them 30 apart, with the last
    // at 240.
    const double rows = m_nGraphMode == GRAPH_OUTPUT || m_nGraphMode == GRAPH_MUSIC ? 8.0 : 12.0;
    for (int k = 1; k <= 8; ++k) {
        const int y = m_rcPlot.top + static_cast<int>(m_rcPlot.Height() / rows * k);
        p.drawLine(m_rcPlot.left, y, m_rcPlot.right - 1, y);
    }

    DrawCurves(p);
    if (m_nGraphMode == GRAPH_BLANK || !m_pEq) {
        p.restore();
        return;
    }
    DrawMarks(p);

    if (m_pSelBand && m_pSelBand->GetType() == FILTER_PEQ) {
        QColor handlePen = kRed;
        // A band with a locked frequency has no bandwidth handles in output and music modes, which
        // matches TrackMouse ignoring them there. Microphone and effect modes draw them
        // regardless, in the curve's own colour.
        bool handles = !m_pSelBand->IsFrequencyLocked();
        if (blockMode) {
            handles = true;
            handlePen = m_nGraphMode == GRAPH_MIC ? FromColorRef(m_pInput->GetCurveColor())
                                                  : FromArgb(m_pEffect->GetCurveArgb()).toRgb();
            // The curve colour may be translucent, but the frame of a handle has to be solid.
            handlePen.setAlpha(255);
        }
        if (handles) {
            FillFramed(p, m_pSelBand->GetLowerHandle(), handlePen, kBandArea);
            FillFramed(p, m_pSelBand->GetUpperHandle(), handlePen, kBandArea);
        }
    }
    if (shown) {
        p.setPen(blockMode ? kWhite : kRed);
        p.drawText(ToQRect(shown->GetLabelBox()), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, m_Frame.label);
    }
    p.restore();
    // Drawn after restore(), so the plot's clip no longer applies to the badge.
    if (m_Frame.badge && m_nBadgeId) p.drawPixmap(50, 15, SkinStore::Instance().Image(m_nBadgeId));
}

void CFStatic::DrawCurves(QPainter& p) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    auto outputCurve = [&p, this](int j, const QColor& colour, qreal width) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        DrawPolyline(p, m_pData->GetOutput(j)->GetCurve().GetPointsF());
    };
    if (m_nGraphMode == GRAPH_OUTPUT) {
        // The related outputs come first, in a wider grey line, so that the output's own green
        // curve lies on top where they meet.
        for (int k = 0; k < m_Frame.relatedCount; ++k) outputCurve(m_Frame.related[k], g_ClrGraphGrey, 3);
        outputCurve(m_nOutputIndex, g_ClrGraphGreen, 2);
        if (m_Frame.watermark) DrawWatermark(p);
        p.restore();
        return;
    }
    // This needs no selected equalizer, so overlays are painted in blank mode too.
    if (m_pData)
        for (int j = 0; j < 6; ++j)
            if (g_OutputOverlayFlags[j]) outputCurve(j, FromArgb(m_pData->GetOutput(j)->GetCurveArgb()), 2);
    if (m_nGraphMode == GRAPH_MUSIC && m_pInput) {
        p.setPen(QPen(g_ClrGraphGreen, 2));
        DrawBeziers(p, m_pInput->GetCurve().GetPointsF());
        if (m_Frame.watermark) DrawWatermark(p);
    } else if (m_nGraphMode == GRAPH_MIC && m_pInput) {
        p.setPen(QPen(FromArgb(m_pInput->GetCurveArgb()), 2));
        DrawBeziers(p, m_pInput->GetCurve().GetPointsF());
    } else if (m_nGraphMode == GRAPH_EFFECT && m_pEffect) {
        p.setPen(QPen(FromArgb(m_pEffect->GetCurveArgb()), 2));
        DrawBeziers(p, m_pEffect->GetCurve().GetPointsF());
    }
    p.restore();
}

void CFStatic::DrawMarks(QPainter& p) const
{
    const bool blockMode = m_nGraphMode == GRAPH_EFFECT || m_nGraphMode == GRAPH_MIC;
    // Drawn from the last band to the first, so the lowest index ends up on top where marks
    // overlap. TrackMouse searches upwards and so picks the mark that is seen on top.
    for (int i = m_pEq->GetSize() - 1; i >= 0; --i) {
        if (!IsMarkedBand(i)) continue;
        const CFilter& band = *m_pEq->GetAt(i);
        p.setPen(!blockMode && &band == m_Frame.shownBand ? kRed : kWhite);
        const Rect& h = band.GetPointHandle();
        Qt::Alignment align = Qt::AlignLeft;
        // Keeps the text near its frequency at the ends of the scale: right-aligned up to 20 Hz,
        // centred in between, and left-aligned from 20000 Hz or when the handle touches the plot's
        // right edge.
        if (h.right != m_rcPlot.right) {
            if (band.GetFrequency() <= 20)
                align = Qt::AlignRight;
            else if (band.GetFrequency() < 20000)
                align = Qt::AlignHCenter;
        }
        p.drawText(ToQRect(h), align | Qt::AlignTop | Qt::TextSingleLine, MarkText(band, i));
    }
}

// Blending the word is saved when nothing beneath it changed: the pixels under it are compared
// with those of the last full paint, and on a match the stored result is drawn. Anything that
// cannot be compared, such as a paint device that is not an image, is drawn directly.
void CFStatic::DrawWatermark(QPainter& p) const
{
    const WatermarkArt& art = WatermarkArt::For(ToQRect(m_rcPlot).size());
    // The pixels under the word are read back from the image being painted; only a whole-pixel
    // shift onto it keeps them the same from paint to paint.
    QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    auto* image = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    const QRect box = art.Box() & ToQRect(m_rcPlot);
    const QRect at = p.deviceTransform().mapRect(box);
    if (!image || !WatermarkArt::ShiftsByWholePixels(p) || !image->rect().contains(at) || box.isEmpty())
        return art.Draw(p);
    // Copied before the word is drawn, or the comparison of the next paint would see the word
    // itself.
    const QImage under = image->copy(at);
    if (box == m_Watermark.box && under == m_Watermark.under) {
        p.drawImage(box.topLeft(), m_Watermark.over);
        return;
    }
    art.Draw(p);
    // Kept only when no part of the box was left out of this paint.
    const QRegion clip = p.paintEngine()->systemClip();
    // An empty system clip means that the paint is not limited. Otherwise the whole box must lie
    // inside it, since pixels outside were not painted and would be stored wrongly.
    if (!clip.isEmpty() && !(QRegion(at) - clip).isEmpty()) return;
    m_Watermark = {box, under, image->copy(at)};
}

// --- Mouse and focus -----------------------------------------------------------------------------

void CFStatic::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    // There is no hit test here: BeginDrag uses the hover and pointer-over state left by the last
    // mouse move.
    if (m_nGraphMode != GRAPH_BLANK) BeginDrag({event->position().toPoint().x(), event->position().toPoint().y()});
    // A new press cancels the report still due from the previous release.
    m_bPostAfterRelease = false;
    m_bReleaseReported = false;
    setCursor(CursorShape());
}

void CFStatic::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // Set on every release of the left button, so the owner gets a closing report even when
    // nothing was dragged.
    m_bPostAfterRelease = true;
    m_bReleaseReported = false;
    ArmReportTick();
    if (m_nGraphMode != GRAPH_BLANK) EndDrag();
    setCursor(CursorShape());
}

void CFStatic::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Outside these two interface modes the mouse selects nothing and moves no band.
    if (m_nGraphMode != GRAPH_BLANK && (g_UiMode == 1 || g_UiMode == 2)) TrackMouse({pos.x(), pos.y()});
    setCursor(CursorShape());
}

void CFStatic::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    Post(WM_GRAPH_KILLFOCUS, 0, 0);
}

void CFStatic::Post(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (m_pOwnerWnd.IsOpen()) PostMessage(m_pOwnerWnd, message, wParam, lParam);
}

void CFStatic::ArmReportTick()
{
    if (m_Timer.isActive() || !m_TickPhase.isValid()) return;
    // The ticks fall where they would have had the tick never stopped since the layout, so a
    // change is told as soon after it as before.
    m_Timer.start(m_nTickMs - static_cast<int>(m_TickPhase.elapsed() % m_nTickMs));
}

void CFStatic::MarkChanged()
{
    m_bChanged = true;
    ArmReportTick();
}

// A pending change goes first and several changes within a tick become one message. After a
// release the first free tick posts and the next one clears the flag, which gives the owner time
// to clear it itself.
void CFStatic::OnTimer()
{
    if (m_Timer.interval() != m_nTickMs) m_Timer.setInterval(m_nTickMs);  // after the first, shortened tick
    if (!m_pOwnerWnd.IsOpen()) {
        m_Timer.stop();  // an owner given later is told at its next tick
        return;
    }
    if (m_bChanged) {
        m_bChanged = false;
        Post(WM_GRAPH_CHANGED, static_cast<uintptr_t>(m_nLastBand), m_nSourceCode);
    } else if (m_bPostAfterRelease) {
        // One report after a release; the owner may clear the flag earlier when it handles it.
        if (m_bReleaseReported) {
            m_bPostAfterRelease = false;
        } else {
            Post(WM_GRAPH_CHANGED, static_cast<uintptr_t>(m_nLastBand), m_nSourceCode);
            m_bReleaseReported = true;
        }
    }
    // Idle, the graph does not wake the program: the next change or release starts the tick again.
    if (!m_bChanged && !m_bPostAfterRelease) m_Timer.stop();
}

void CFStatic::RecordChange(bool changed)
{
    if (!changed) return;
    MarkChanged();
    // No highlight is asked for, so Redraw falls back to the selected band, which is the one being
    // dragged.
    Redraw(-1);
}

// Finds the other end of the pass range in the shown channel, whose frequency is handed to the
// drag of a crossover. The channel pointer is used unchecked: the band comes from that channel's
// equalizer.
CFilter* CFStatic::OppositeCrossover(const CFilter& band) const
{
    const bool highPass = band.GetType() == FILTER_HPF;
    switch (m_nGraphMode) {
    case GRAPH_OUTPUT: return highPass ? m_pOutput->GetLowPass() : m_pOutput->GetHighPass();
    case GRAPH_MUSIC:
    case GRAPH_MIC: return highPass ? m_pInput->GetLowPass() : m_pInput->GetHighPass();
    case GRAPH_EFFECT: return highPass ? m_pEffect->GetLowPass() : m_pEffect->GetHighPass();
    case GRAPH_BLANK: break;
    }
    return nullptr;
}

// The selected band is tried first, so a drag keeps its band even when the pointer crosses another
// mark; only when none of its handles applies are the marks searched. The point handle goes before
// the bandwidth handles, which matters where they overlap.
void CFStatic::TrackMouse(Point point)
{
    if (!m_pEq) return;
    if (CFilter* band = m_pSelBand) {
        if (band->GetType() == FILTER_HPF || band->GetType() == FILTER_LPF) {
            TrackCrossoverHandle(point);
            return;
        }
        const bool inPoint = Contains(band->GetPointHandle(), point);
        // The pointer has left the handle during a drag, and the band goes on following it. The
        // pointer-over flag stays set on purpose, as EndDrag looks at it and not at m_bHover.
        if (!inPoint && band->IsDragging(HANDLE_POINT)) {
            const bool changed = band->DragPoint(point);
            if (changed) MarkChanged();
            Redraw(-1);
            m_bHover = false;
            return;
        }
        if (inPoint) {
            band->SetPointerOver(HANDLE_POINT, true);
            band->SetPointerOver(HANDLE_LOWER, false);
            band->SetPointerOver(HANDLE_UPPER, false);
            if (band->IsDragging(HANDLE_POINT)) RecordChange(band->DragPoint(point));
            m_bHover = true;
            return;
        }
        if (!band->IsFrequencyLocked()) {
            // The two bandwidth handles, lower first.
            for (BandHandle handle : {HANDLE_LOWER, HANDLE_UPPER}) {
                const BandHandle other = handle == HANDLE_LOWER ? HANDLE_UPPER : HANDLE_LOWER;
                const Rect& r = handle == HANDLE_LOWER ? band->GetLowerHandle() : band->GetUpperHandle();
                const bool inside = Contains(r, point);
                if (!inside && band->IsDragging(handle)) {
                    RecordChange(band->DragBandwidthHandle(point.x, point.y));
                    m_bHover = false;
                    return;
                }
                if (inside) {
                    band->SetPointerOver(HANDLE_POINT, false);
                    band->SetPointerOver(handle, true);
                    band->SetPointerOver(other, false);
                    // Only one bandwidth handle can be dragged at a time: entering this one ends a
                    // drag of the other.
                    band->SetDragging(other, false);
                    if (band->IsDragging(handle)) RecordChange(band->DragBandwidthHandle(point.x, point.y));
                    m_bHover = true;
                    return;
                }
            }
        }
    }
    // Only the marked bands answer the mouse; a music input's first ten.
    const int n = m_nGraphMode == GRAPH_MUSIC ? kMusicMarkedBands : m_pEq->GetSize();
    for (int i = 0; i < n; ++i) {
        // The gap also applies in microphone and effect modes, where IsMarkedBand alone would
        // accept these indexes.
        if (i >= kFirstHiddenBand && i <= kLastHiddenBand) continue;
        if (!IsMarkedBand(i)) continue;
        CFilter* band = m_pEq->GetAt(i);
        if (!Contains(band->GetPointHandle(), point)) continue;
        m_pSelBand = band;
        band->SetPointerOver(HANDLE_POINT, true);
        m_nLastBand = i;
        Redraw(-1);
        m_bHover = true;
        return;
    }
    // Only the hover ends here; the band stays selected and keeps its handles on screen.
    m_bHover = false;
}

void CFStatic::TrackCrossoverHandle(Point point)
{
    CFilter* band = m_pSelBand;
    const CFilter* opposite = OppositeCrossover(*band);
    // Without an opposite crossover the band's own frequency is passed in its place.
    const int other = opposite ? opposite->GetFrequency() : band->GetFrequency();
    const bool inside = Contains(band->GetPointHandle(), point);
    const bool dragging = band->IsDragging(HANDLE_POINT);
    if (!dragging) {
        // Unlike a peak band, a crossover is deselected as soon as the pointer leaves it without a
        // drag. It still looks selected until the next Redraw, because m_Frame keeps the band.
        if (!inside) m_pSelBand = nullptr;
        m_bHover = inside;
        return;
    }
    const bool changed = band->DragCrossoverHandle(point, other);
    if (changed) MarkChanged();
    if (changed || !inside) Redraw(-1);
    // Stays true outside the handle too, so the sizing cursor remains for the whole drag.
    m_bHover = true;
}

void CFStatic::BeginDrag(Point point)
{
    CFilter* band = m_pSelBand;
    // Pointer-over flags can remain on a band after the pointer has left it, so they count only
    // together with m_bHover.
    if (!m_bHover || !band) return;
    if (band->IsPointerOver(HANDLE_POINT)) {
        band->SetDragging(HANDLE_POINT, true);
        band->BeginPointDrag(point);
    } else if (band->GetType() == FILTER_PEQ) {
        for (BandHandle handle : {HANDLE_LOWER, HANDLE_UPPER}) {
            if (!band->IsPointerOver(handle)) continue;
            band->SetDragging(handle, true);
            band->BeginBandwidthDrag(point.x);
            break;
        }
    }
}

void CFStatic::EndDrag()
{
    CFilter* band = m_pSelBand;
    if (!band) return;
    if (band->IsPointerOver(HANDLE_POINT)) {
        // All three handles are reset, since a bandwidth drag may still be marked when the pointer
        // ends up on the point handle.
        for (BandHandle handle : {HANDLE_POINT, HANDLE_LOWER, HANDLE_UPPER}) {
            band->SetPointerOver(handle, false);
            band->SetDragging(handle, false);
        }
        // Cleared although the mouse may still be on the handle, so another drag needs a mouse
        // move first.
        m_bHover = false;
        return;
    }
    for (BandHandle handle : {HANDLE_LOWER, HANDLE_UPPER}) {
        if (!band->IsPointerOver(handle)) continue;
        band->SetPointerOver(handle, false);
        band->SetDragging(handle, false);
        m_bHover = false;
    }
}

Qt::CursorShape CFStatic::CursorShape() const
{
    // Crossovers and bandwidth handles move sideways, and a band with a locked frequency only up
    // and down; any other hovered point moves both ways.
    if (m_pSelBand && m_bHover) {
        const int type = m_pSelBand->GetType();
        if (m_pSelBand->IsPointerOver(HANDLE_LOWER) || m_pSelBand->IsPointerOver(HANDLE_UPPER) || type == FILTER_HPF ||
            type == FILTER_LPF)
            return Qt::SizeHorCursor;
        if (m_pSelBand->IsFrequencyLocked()) return Qt::SizeVerCursor;
    }
    return m_bHover ? Qt::SizeAllCursor : Qt::ArrowCursor;
}
