/*
 * Sets up a one-cell edit box and funnels each way of finishing into End, which reports at most
 * once and then disposes of the box. The caller supplies the report function, which must not be
 * empty.
 */
#include "controls/InPlaceEdit.h"

#include <QKeyEvent>

#include "controls/GridCtrl.h"

CInPlaceEdit::CInPlaceEdit(QWidget* parent, const QRect& rect, unsigned style, int controlId, int row, int col,
                           const QString& text, int firstChar, EndEdit onEnd)
    : CChEnEdit(controlId, parent), m_nRow(row), m_nCol(col), m_OnEnd(std::move(onEnd))
{
    setGeometry(rect);
    setFrame(false);
    // Names typed by the user are ASCII.
    AllowDoubleByte(false);
    LimitText(CGridCtrl::kEditLimit);
    SetWindowText(text);
    setAlignment(style & CGridCtrl::ES_CENTER  ? Qt::AlignHCenter
                 : style & CGridCtrl::ES_RIGHT ? Qt::AlignRight
                                               : Qt::AlignLeft);
    // A firstChar of 0 is not printable, so the old text stays, selected for overtyping; 65
    // replaces it with "A".
    if (QChar(firstChar).isPrint()) {
        clear();
        insert(QString(QChar(firstChar)));
    } else {
        selectAll();
    }
}

void CInPlaceEdit::End(bool report)
{
    if (m_bEnded) return;
    // Set before hide(), which takes the focus away and re-enters End through focusOutEvent;
    // otherwise Escape would report after all.
    m_bEnded = true;
    hide();
    if (report) m_OnEnd(m_nRow, m_nCol, text());
    deleteLater();
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return End(true);
    case Qt::Key_Escape: return End(false);
    default: CChEnEdit::keyPressEvent(event);
    }
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event)
{
    CChEnEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) End(true);
}
