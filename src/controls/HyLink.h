#pragma once
// A label that behaves as a web link: its text on a light grey fill, red while the mouse is over
// it, a hand cursor, and a click opens the text. Only http and https addresses are opened, so a
// label can never start a program or open a local file.

#include <QColor>
#include <QWidget>

class CHyLink : public QWidget {
public:
    explicit CHyLink(int controlId, QWidget* parent = nullptr, unsigned style = 0);
    int ControlId() const { return m_nControlId; }

    void SetWindowText(const QString& text);
    QString WindowText() const { return m_strText; }
    void ResetHover();
    bool IsHover() const { return m_bHover; }
    QColor ShownTextColor() const { return m_bHover ? m_clrHover : m_clrText; }

    // True when the text was handed to the viewer.
    bool OpenLink();
    static bool IsWebAddress(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetHover(bool hover);

    int m_nControlId;
    unsigned m_nStyle;
    QString m_strText;
    bool m_bHover = false;
    QColor m_clrText{0, 0, 0};
    QColor m_clrHover{255, 0, 0};
    QColor m_clrBk{229, 229, 229};
};
