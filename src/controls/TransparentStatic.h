#pragma once
// A label that draws only its text, in a chosen colour, over whatever lies behind it.

#include <QColor>
#include <QWidget>

class CTransparentStatic : public QWidget {
public:
    explicit CTransparentStatic(int controlId, QWidget* parent = nullptr, unsigned style = 0);
    int ControlId() const { return m_nControlId; }

    void SetTextColor(QColor colour);
    QColor TextColor() const { return m_TextColor; }
    // Changes the window text only when it differs from the text last set here.
    virtual void SetText(const QString& text);
    // A plain window-text change: always repaints the area under the label.
    void SetWindowText(const QString& text);
    QString WindowText() const { return m_strText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nControlId;
    unsigned m_nStyle;
    QString m_strText;
    QColor m_TextColor{0, 0, 0};
    QString m_strLastText;
};
