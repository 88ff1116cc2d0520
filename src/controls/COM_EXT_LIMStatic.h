#pragma once
// The static transfer curve of one output's limiter: 1:1 from the bottom-left corner up to the
// threshold, flat from there to the right edge, with a knee handle the user drags up and down.
// Both axes run from -30 dB (code 0) to +12 dB (code 420) in 0.1 dB codes. A drag writes the
// threshold into the channel and mirrors it into the attached fields; without fields the curve
// only shows.

#include <QColor>
#include <QFont>
#include <QWidget>

#include <vector>

#include "model/ChannelRecords.h"
#include "model/Geometry.h"
#include "model/ValueRanges.h"

class CKTV_Data;
class CKTV_OutData;

// What the curve needs of a numeric field (a spin with its edit) that mirrors the threshold.
class ILimiterField {
public:
    virtual ~ILimiterField() = default;
    virtual void SetPos(int value) = 0;  // the field clamps to its own range
    virtual void SetHighlight(bool highlight) = 0;
};

class CCOM_EXT_LIMStatic : public QWidget {
public:
    static constexpr int kDrawMode = 3;  // the only mode that draws
    static constexpr int kMaxCode = kLimThresholdRange.max;
    static constexpr int kKneeSize = 6;

    explicit CCOM_EXT_LIMStatic(int controlId, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }

    void CalcLayout();
    void SetMode(int mode);
    int GetMode() const { return m_nMode; }
    void AttachThresholdControls(ILimiterField* field) { m_pThreshold = field; }
    void AttachMirrorThresholdControls(ILimiterField* field) { m_pMirror = field; }
    void SetChannelArray(CKTV_Data* data) { m_pData = data; }
    void SelectChannel(int i);
    // The channel's compressor and limiter copied again, then drawn.
    void Refresh();
    void Draw() { update(); }

    // What the curve shows now, for the hosts and for tests.
    int ThresholdCopy() const { return m_Limiter.threshold; }
    const Rect& KneeRect() const { return m_KneeRect; }
    const Rect& PlotRect() const { return m_rcPlot; }
    QColor CurveColor() const { return m_CurveColor; }
    bool IsHover() const { return m_bHover; }
    bool IsDragging() const { return m_bDragging; }

    // A scale text at its top-left point: the y labels down the left, then the x labels below the plot.
    struct ScaleLabel {
        QPoint at;
        const char* text;
    };
    static constexpr int kYLabelCount = 5;
    std::vector<ScaleLabel> ScaleLabels() const;
    const QFont& LabelFont() const { return m_Font; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void CopyChannel();
    void PlaceKnee();
    void DragThreshold(Point point);
    void DrawTransferCurve(class QPainter& p) const;

    int m_nControlId;
    CKTV_Data* m_pData = nullptr;
    int m_nChannel = -1;
    CKTV_OutData* m_pChannel = nullptr;
    CompressorRecord m_Compressor;
    LimiterValues m_Limiter;
    Rect m_rcClient;
    Rect m_rcPlot;
    double m_dScaleX = 0;  // pixels per code
    double m_dScaleY = 0;
    PointF m_Start, m_Knee, m_End;
    Rect m_KneeRect;
    int m_nMode = 0;
    QFont m_Font;
    QColor m_CurveColor{0, 0, 0};
    bool m_bHover = false;
    bool m_bDragging = false;
    ILimiterField* m_pThreshold = nullptr;
    ILimiterField* m_pMirror = nullptr;
};
