/*
 * Draws a flat button with a caption and a down arrow, and opens a drop list on a left press.
 * Create must succeed before a press can open anything: it sets colours and font, makes the list
 * window and connects its picks to OnListSelect. A pick may become the caption and is then
 * reported from the event loop. While the list is shown, entering and leaving do not change the
 * hover state.
 */
#include "controls/DropBtn.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/DropListBox.h"
#include "controls/DropListWnd.h"
#include "res/Fonts.h"

const QColor CDropBtn::kDefaultBk{255, 217, 205};
const QColor CDropBtn::kDefaultHover{233, 229, 255};
const QColor CDropBtn::kDefaultArrow{0, 255, 0};

CDropBtn::CDropBtn(QWidget* parent) : QAbstractButton(parent)
{
    setMouseTracking(true);
}

bool CDropBtn::Create(int id, QColor bkColour, QColor hoverColour, QColor arrowColour, QColor textColour,
                      const QFont* font)
{
    // The hover colour counts only together with a valid face colour; otherwise both keep their
    // earlier values. Arrow and text colours fall back to defaults on every call instead.
    if (bkColour.isValid()) {
        m_BkColour = bkColour;
        m_HoverColour = hoverColour;
    }
    m_ArrowColour = arrowColour.isValid() ? arrowColour : kDefaultArrow;
    m_TextColour = textColour.isValid() ? textColour : QColor(0, 0, 0);
    m_Font = font ? *font : MakeFont(QStringLiteral("Arial"), 15);
    m_nWidth = width();
    if (!m_pDropWnd) {
        m_pDropWnd = new CDropListWnd(this);
        if (!m_pDropWnd->Create()) {
            delete m_pDropWnd;
            m_pDropWnd = nullptr;
            return false;
        }
        connect(m_pDropWnd, &CDropListWnd::DropListSelect, this, [this](int index) { OnListSelect(index); });
    }
    m_pDropWnd->List()->SetListFont(m_Font);
    m_nID = id;
    return true;
}

void CDropBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, FaceColour());
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setFont(m_Font);
    const QFontMetrics metrics(m_Font);
    const int w = metrics.horizontalAdvance(QLatin1Char('M'));
    const int h = metrics.height();
    const int offset = (r.height() - h) / 2;
    const int x = r.right() + 1 - w - 5, y = h / 3 + offset;
    // For a 100 x 30 button with w = 12 and h = 15: offset is 7, x is 83 and y is 12, giving the
    // points (83, 12), (94, 12) and (89, 18). The text box then ends at x = 77, clear of the
    // arrow.
    const QPoint triangle[] = {{x, y}, {x + w - 1, y}, {x + w / 2, y + w / 2}};
    p.setPen(m_ArrowColour);
    p.setBrush(m_ArrowColour);
    p.drawPolygon(triangle, 3);
    p.setPen(m_TextColour);
    const QRect textBox(QPoint(5, 0), QPoint(r.right() - w - 10, r.bottom()));
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               metrics.elidedText(text(), Qt::ElideRight, textBox.width()));
}

void CDropBtn::enterEvent(QEnterEvent* event)
{
    if (!m_bHover && !(m_pDropWnd && m_pDropWnd->IsShown())) {
        m_bHover = true;
        repaint();
    }
    QAbstractButton::enterEvent(event);
}

void CDropBtn::leaveEvent(QEvent* event)
{
    if (!(m_pDropWnd && m_pDropWnd->IsShown())) {
        m_bHover = false;
        repaint();
    }
    QAbstractButton::leaveEvent(event);
}

void CDropBtn::mousePressEvent(QMouseEvent* event)
{
    m_bHover = false;
    if (m_pDropWnd && event->button() == Qt::LeftButton)
        m_pDropWnd->OnOwnerPress(this, event->globalPosition().toPoint(), m_nWidth, kMaxListHeight, false);
    QAbstractButton::mousePressEvent(event);
}

QRect CDropBtn::ListRect() const
{
    return m_pDropWnd ? m_pDropWnd->ListRect() : QRect();
}

void CDropBtn::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    // Focus that comes back to the button while its list is open is handed on to the list.
    if (m_pDropWnd && m_pDropWnd->isVisible()) m_pDropWnd->List()->setFocus();
}

void CDropBtn::OnListSelect(int index)
{
    CDropListBox* list = m_pDropWnd->List();
    // Without this flag the caption stays as it was, but the pick is still reported.
    if (m_bShowSelText) {
        setText(list->GetText(index));
        repaint();
    }
    const int id = m_nID;
    QMetaObject::invokeMethod(
        this, [this, id, index] { emit DropListSelect(id, index); }, Qt::QueuedConnection);
    list->SetSavedSel(index);
}
