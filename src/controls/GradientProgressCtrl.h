#pragma once
// A progress bar that paints itself: one fixed gradient laid along the whole control, of which
// the part up to the position shows, over a background colour, with an optional percentage.
// The position may be set from any thread: it is one atomic value and a queued repaint.

#include <QColor>
#include <QWidget>

#include <atomic>

class CGradientProgressCtrl : public QWidget {
public:
    explicit CGradientProgressCtrl(int controlId, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }

    void SetRange(int lower, int upper);
    void SetBounds(int lower, int upper) { SetRange(lower, upper); }
    int GetRangeUpper() const { return m_nUpper; }
    int GetPos() const { return m_nPos; }
    // Above the upper bound the position is the upper bound.
    void SetPos(int pos);
    void SetStep(int step) { m_nStep = step; }
    void StepIt() { m_nPos += m_nStep; }
    void SetBkColor(QColor colour) { m_clrBk = colour; }
    QColor GetBkColor() const { return m_clrBk; }
    void SetStartColor(QColor colour) { m_clrStart = colour; }
    void SetEndColor(QColor colour) { m_clrEnd = colour; }
    void SetTextColor(QColor colour) { m_clrText = colour; }
    void ShowPercent(bool show) { m_bShowPercent = show; }
    void SetVertical(bool vertical) { m_bVertical = vertical; }

    // "42.50 %", "100 %" at the upper bound.
    QString PercentText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintGradient(QPainter& p, int shown) const;

    int m_nControlId;
    std::atomic<int> m_nLower{0};
    std::atomic<int> m_nUpper{100};
    int m_nStep = 10;
    std::atomic<int> m_nPos{0};
    QColor m_clrStart{255, 0, 0};
    QColor m_clrEnd{0, 0, 255};
    QColor m_clrBk;
    QColor m_clrText{0, 0, 0};
    bool m_bShowPercent = false;
    bool m_bVertical = false;
};
