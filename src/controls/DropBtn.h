#pragma once
// A flat drop-down button: a framed face (lighter under the mouse) with its text on the left and a
// triangle on the right, opening a CDropListWnd below itself. A pick becomes the button's text
// (unless SetShowSelText(false)) and is reported to the parent as DropListSelect(id, index), posted.

#include <QAbstractButton>
#include <QColor>
#include <QFont>

class CDropListWnd;

class CDropBtn : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kMaxListHeight = 100;
    static const QColor kDefaultBk;  // RGB(255, 217, 205)
    static const QColor kDefaultHover;  // RGB(233, 229, 255)
    static const QColor kDefaultArrow;  // RGB(0, 255, 0)

    explicit CDropBtn(QWidget* parent = nullptr);

    // An invalid background colour takes both default brushes, an invalid arrow colour the green
    // one, an invalid text colour black; a null font gives the button its own Arial of height 15.
    bool Create(int id, QColor bkColour, QColor hoverColour, QColor arrowColour, QColor textColour, const QFont* font);
    CDropListWnd* DropList() const { return m_pDropWnd; }
    void SetShowSelText(bool on) { m_bShowSelText = on; }
    QRect ListRect() const;
    bool IsHover() const { return m_bHover; }
    QColor FaceColour() const { return m_bHover ? m_HoverColour : m_BkColour; }

signals:
    // WM_DROPLIST_SELECT, posted: emitted from the event loop, in the order of the picks.
    void DropListSelect(int id, int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void OnListSelect(int index);

    int m_nID = 0;
    int m_nWidth = 0;
    bool m_bShowSelText = true;
    bool m_bHover = false;
    QColor m_BkColour = kDefaultBk;
    QColor m_HoverColour = kDefaultHover;
    QColor m_ArrowColour = kDefaultArrow;
    QColor m_TextColour{0, 0, 0};
    QFont m_Font;
    CDropListWnd* m_pDropWnd = nullptr;
};
