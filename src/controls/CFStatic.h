#pragma once
// The frequency-response graph of one channel: three decades from 20 Hz, +12 dB at the top to
// -12 dB at the bottom, the channel's summed curve, a mark per band, the selected band's own
// area, its bandwidth handles and its label. The model computes every point, handle and label
// in this control's pixels from the plot rectangle Attach hands it; the control only paints.
// The mouse selects and drags the marked bands; the owner hears of changes through posted
// messages, at most one per tick of the report timer.

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>

#include "model/Geometry.h"
#include "platform/Messages.h"

class CFilter;
class CKTVEQ;
class CKTV_Data;
class CKTV_OutData;
class CInputChannel;
class CEffect_Data;
class ChannelCurve;

enum GraphMode : int {
    GRAPH_BLANK = 0,
    GRAPH_EFFECT = 1,
    GRAPH_MIC = 2,
    GRAPH_MUSIC = 3,
    GRAPH_OUTPUT = 4,
};

// Posted to the graph's owner.
enum GraphMessage : unsigned {
    WM_GRAPH_CHANGED = 0x464,  // wParam band index 0..32, lParam source code
    WM_GRAPH_KILLFOCUS = 0x465,  // 0, 0
    WM_GRAPH_BAND_FOCUS = 0x466,  // wParam band index 0..32; the graph itself never posts it
};

// Source codes: the lParam of WM_GRAPH_CHANGED.
constexpr int kSourceMic = 256;  // + input
constexpr int kSourceOutput = 768;  // + output

// Outputs whose curves the music, effect, microphone and blank graphs draw in their own colours.
extern int g_OutputOverlayFlags[6];

class CFStatic : public QWidget {
public:
    static constexpr int kTimerId = 3;
    static constexpr int kTickMs = 200;
    static constexpr int kGridLineCount = 27;
    static constexpr int kBadgeId = 709;  // the chain link of the output page
    // Attach kinds.
    static constexpr int kAttachMusic = 3;
    static constexpr int kAttachOutput = 4;

    explicit CFStatic(int controlId, QWidget* parent = nullptr);
    ~CFStatic() override;
    int ControlId() const { return m_nControlId; }

    // A closed port (the default) is no owner: nothing is posted.
    void SetOwnerWnd(MessagePort owner)
    {
        m_pOwnerWnd = std::move(owner);
        if (m_bChanged || m_bPostAfterRelease) ArmReportTick();
    }
    bool LoadLinkBadge(int id);
    void Attach(CKTV_Data* data, int kind);
    void CalcLayout();
    void SelectMusicInput(int i);
    void SelectOutput(int i);
    void SelectMic(int i);
    void SelectEffect();
    void SetGraphMode(GraphMode mode);
    GraphMode GetGraphMode() const { return m_nGraphMode; }
    // Makes band index the highlighted and selected one (-1: none, the selection stays), brings
    // the shown curves up to date and schedules a paint.
    void Redraw(int index);
    void EnableGraph(bool enable);
    void EnableAndInvalidate(bool enable);
    void StopTimer() { m_Timer.stop(); }
    // The report tick; tests scale it.
    void SetTickInterval(int ms)
    {
        m_nTickMs = ms;
        m_Timer.setInterval(ms);
    }
    bool IsOutputLinked() const;

    // The state the mouse and Redraw leave, for the owner and for tests.
    CFilter* SelectedBand() const { return m_pSelBand; }
    int LastBand() const { return m_nLastBand; }
    int Highlight() const { return m_nHighlight; }
    int SourceCode() const { return m_nSourceCode; }
    bool IsHover() const { return m_bHover; }
    bool IsChanged() const { return m_bChanged; }
    const Rect& PlotRect() const { return m_rcPlot; }
    const std::array<int, kGridLineCount>& GridX() const { return m_GridX; }
    const QTimer& ReportTimer() const { return m_Timer; }
    bool IsTimerActive() const { return m_Timer.isActive(); }
    int TickInterval() const { return m_nTickMs; }
    qint64 SinceTickPhase() const { return m_TickPhase.elapsed(); }

    bool m_bPostAfterRelease = false;  // the owner clears it after handling WM_GRAPH_CHANGED

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // What the last Redraw decided to show; painting reads only this and the model.
    struct Frame {
        bool plot = true;  // false: background and labels only
        CFilter* shownBand = nullptr;  // its area and label are drawn, its mark is red
        QString label;
        bool watermark = false;
        bool badge = false;
        std::array<int, 6> related{};  // outputs drawn in grey
        int relatedCount = 0;
    };

    void OnTimer();
    void ArmReportTick();  // the report tick runs only while a report is due
    void MarkChanged();
    void Post(unsigned message, uintptr_t wParam, intptr_t lParam);
    void GiveCurveRectToModel();
    void SelectSource(GraphMode mode, int code);
    CKTVEQ* ShownEq() const;  // of the channel the mode shows
    bool IsShownBand(int index) const;
    bool IsMarkedBand(int index) const;
    CFilter* OppositeCrossover(const CFilter& band) const;
    void UpdateShownCurve();
    void TrackMouse(Point point);
    void TrackCrossoverHandle(Point point);
    void RecordChange(bool changed);
    void BeginDrag(Point point);
    void EndDrag();
    Qt::CursorShape CursorShape() const;

    void DrawBackground(class QPainter& p) const;
    void DrawPlot(QPainter& p) const;
    void DrawCurves(QPainter& p) const;
    void DrawMarks(QPainter& p) const;
    void DrawWatermark(QPainter& p) const;

    int m_nControlId;
    MessagePort m_pOwnerWnd;
    CKTV_Data* m_pData = nullptr;
    int m_nAttachKind = 0;
    CKTV_OutData* m_pOutput = nullptr;
    CInputChannel* m_pInput = nullptr;  // the shown music input or microphone
    CEffect_Data* m_pEffect = nullptr;
    CKTVEQ* m_pEq = nullptr;
    CFilter* m_pSelBand = nullptr;
    std::array<int, kGridLineCount> m_GridX{};
    Rect m_rcClient;
    Rect m_rcPlot;
    bool m_bHover = false;
    bool m_bChanged = false;
    bool m_bReleaseReported = false;
    int m_nLastBand = 0;
    int m_nHighlight = -1;
    GraphMode m_nGraphMode = GRAPH_BLANK;
    int m_nSourceCode = 0;
    int m_nOutputIndex = 0;
    int m_nBadgeId = 0;
    QTimer m_Timer;
    int m_nTickMs = kTickMs;
    QElapsedTimer m_TickPhase;  // from the first layout, where the tick began
    Frame m_Frame;
    // The word over an all-bypassed plot, as the pixels under it and with it: while what lies under
    // it stays the same, a copy stands in for its drawing.
    struct WatermarkPixels {
        QRect box;
        QImage under, over;
    };
    mutable WatermarkPixels m_Watermark;
};
