#pragma once
// The connection indicator: one line of text on a dark fill that can blink red and near-white.
// Blinking starts near-white and turns red at the first tick, 1001 ms later.

#include <QAbstractButton>
#include <QColor>
#include <QTimer>

class CShow_Link : public QAbstractButton {
public:
    static constexpr int kBlinkTimerId = 1000;
    static constexpr int kBlinkPeriodMs = 1001;
    // The button kinds a style gives (the style's low bits, as a button template sets them).
    enum Kind { KIND_PUSH = 0, KIND_CHECK = 2, KIND_RADIO = 4 };
    static Kind KindOfStyle(unsigned style);

    explicit CShow_Link(int controlId, QWidget* parent = nullptr, unsigned style = 0);
    int ControlId() const { return m_nControlId; }
    Kind ButtonKind() const { return m_nKind; }

    void StartBlink();
    void StopBlink();
    // The font belongs to the caller and must outlive the indicator; null keeps the widget's own.
    void SetFont(const QFont* font) { m_pFont = font; }
    void SetText(const QString& text) { setText(text); }
    void OnTimer(int timerId);

    bool IsBlinking() const { return m_bBlink; }
    QColor ShownTextColor() const;
    // For tests: the blink period.
    void SetBlinkPeriod(int ms) { m_BlinkTimer.setInterval(ms); }
    const QTimer& BlinkTimer() const { return m_BlinkTimer; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintNow();

    int m_nControlId;
    Kind m_nKind;
    QColor m_TextColor{250, 250, 250};
    QColor m_BlinkOffColor{250, 250, 250};
    QColor m_BlinkOnColor{255, 0, 0};
    QColor m_BkColor{73, 72, 72};
    const QFont* m_pFont = nullptr;
    bool m_bBlink = false;
    bool m_bBlinkPhase = false;
    QTimer m_BlinkTimer;
};
