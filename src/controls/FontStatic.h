#pragma once
// A label that draws its own text in Arial of a chosen height and colour: left, centred, right
// or word-wrapped, over the parent's background or a solid fill. It can show a number with a
// unit and blink its text.

#include <QColor>
#include <QTimer>
#include <QWidget>

class CFontStatic : public QWidget {
public:
    static constexpr int kBlinkTimerId = 1001;
    static constexpr int kBlinkPeriodMs = 1000;
    // Style flags of SetFontStyle.
    static constexpr unsigned kStyleCentre = 0x20;
    static constexpr unsigned kStyleLeft = 0x40;
    static constexpr unsigned kStyleRight = 0x80;

    explicit CFontStatic(int controlId, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }

    void SetText(const QString& text);
    QString Text() const { return m_strText; }
    void SetTextColor(QColor colour);
    void SetBkColor(QColor colour);
    void SetFontHeight(int height);
    // The face does not change the drawing font. A colour equal to the present one changes only
    // the height.
    void SetFontStyle(const QString& face, int height, QColor colour, unsigned flags);
    void SetLeftAlign(bool left) { m_bLeft = left; }
    void SetRightAlign(bool right) { m_bRight = right; }
    void InvalidateParentArea();
    void SetValueFormat(int first, int second, int offset, const QString& suffix);
    void SetValue(int value);
    void StartBlink();
    void StopBlink();
    void OnTimer(int timerId);

    // What a paint would draw now.
    QColor ShownTextColor() const;
    Qt::Alignment TextAlignment() const;
    int FontHeight() const { return m_nFontHeight; }
    bool IsBlinking() const { return m_bBlink; }
    const QTimer& BlinkTimer() const { return m_BlinkTimer; }

    bool m_bMultiLine = false;  // word-wrapped from the top-left corner; callers set it directly

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RedrawNow();

    int m_nControlId;
    QString m_strText;
    bool m_bFillBk = false;
    bool m_bLeft = false;
    bool m_bRight = false;  // left wins when both are set
    QColor m_TextColor{0, 0, 0};
    QColor m_BkColor;
    int m_nFontHeight = 14;
    int m_nValueOffset = 0;
    QString m_strSuffix;
    bool m_bBlink = false;
    bool m_bBlinkPhase = false;
    QTimer m_BlinkTimer;
};
