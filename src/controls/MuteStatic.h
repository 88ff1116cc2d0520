#pragma once
// A tile that shows one of two states with a word on it: "On" in white on dark grey, or "OFF" in
// red on light grey. A click is reported with Clicked(id); the owner flips the state.

#include <QColor>
#include <QWidget>

class CMuteStatic : public QWidget {
    Q_OBJECT
public:
    explicit CMuteStatic(int controlId, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }

    // Each setter repaints at once.
    void SetTextColors(QColor on, QColor off);
    void SetBkColors(QColor on, QColor off);
    void SetTexts(const QString& on, const QString& off);
    void SetOn(bool on);
    bool IsOn() const { return m_bOn; }
    // Windows font height and weight of the word (Arial).
    void SetFont(int height, int weight);
    // The words back to "On" and "OFF", whatever the value; shown at the next repaint.
    void ResetTexts(int value);

    // What a paint draws now.
    QString ShownText() const { return m_bOn ? m_strOnText : m_strOffText; }
    QColor ShownTextColor() const { return m_bOn ? m_OnTextColor : m_OffTextColor; }
    QColor ShownBkColor() const { return m_bOn ? m_OnBkColor : m_OffBkColor; }

signals:
    void Clicked(int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_nControlId;
    QColor m_OnBkColor{100, 105, 109};
    QColor m_OffBkColor{200, 201, 205};
    QColor m_OnTextColor{255, 255, 255};
    QColor m_OffTextColor{255, 0, 0};
    QString m_strOnText = QStringLiteral("On");
    QString m_strOffText = QStringLiteral("OFF");
    bool m_bOn = true;
    int m_nFontHeight = 16;
    int m_nFontWeight = 900;
    int m_nTextSet = 0;
};
